#pragma once

#include "analysis/GameReturn.h"
#include "payouts/cGame.h"

#include <QDialog>
#include <QString>

#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;
class cPayTablesFeature;
class cReturnSurvey;

// The choice of pay table at the selector of the game being played: its
// known variants and the player's own tables, then, under a heading each,
// those of the game families played with its cards; each with its pays, its
// exact return under perfect play and its variance, and its return at one
// to four credits (where a five-credit royal pays less), worked out in the
// background as the list shows; the table being played is marked. Play this table
// plays the one selected (between hands only), New Table... opens the
// editor on it. Damaged stored tables are named in the note under the list.
class frmPayTables : public QDialog {
    Q_OBJECT
public:
    frmPayTables(cPayTablesFeature& feature, QWidget* parent);
    ~frmPayTables() override;

    QTableWidget* list() const { return lstTables; }
    QLabel* note() const { return lblNote; }
    QPushButton* playButton() const { return cmdPlay; }
    QPushButton* newButton() const { return cmdNew; }
    // The survey of returns, for tests that wait for it.
    cReturnSurvey& survey() const { return *m_survey; }
    // The tables listed, top to bottom, by the names the feature plays them
    // by (cPayTablesFeature::listedName); the family headings are none.
    QStringList names() const;
    // Selects the row of a name; false when it is not listed.
    bool select(const QString& name);

    // Plays the selected table; false (with the reason in the note) when it
    // cannot be played now.
    bool playSelected();
    // Opens the editor on the selected table; a saved table joins the list.
    void newFromSelected();

signals:
    // The editor is about to open (tests fill it in from here).
    void editorOpening(QDialog* editor);

protected:
    void done(int result) override;

private:
    void fill();
    void showFigures(int index, const analysis::GameReturn& figures);
    void showBelowFive(int index, const analysis::GameReturn& figures);
    // The index in m_games of the table selected; -1 for none.
    int selectedTable() const;
    void updateButtons();

    cPayTablesFeature& m_feature;
    cReturnSurvey* m_survey = nullptr;
    std::vector<cGame> m_games;
    std::vector<int> m_rows;  // the list's row of each of m_games
    QLabel* lblTitle = nullptr;
    QTableWidget* lstTables = nullptr;
    QLabel* lblNote = nullptr;
    QPushButton* cmdPlay = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdClose = nullptr;
};
