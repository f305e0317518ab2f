#pragma once

#include "analysis/GameReturn.h"
#include "analysis/RoyalMeter.h"
#include "jobs/cBackgroundJob.h"
#include "payouts/cGame.h"

#include <QDialog>
#include <QString>

#include <optional>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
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
//
// Under the list, the royal meter of the machine the player sits at, for
// the table in play: typed in per credit (at five credits) or in dollars with
// the value of a credit, set or cleared between hands, and the player's
// cash-back rate; then, worked out in the background, the return at the
// meter with play re-optimised for it, the return of the table's own
// perfect strategy at the meter, and the break-even meter, each with the
// cash-back added (as it is to every return the list shows).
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

    // The meter's controls.
    QDoubleSpinBox* meterBox() const { return spnMeter; }
    QComboBox* meterUnitBox() const { return cboMeterUnit; }
    QDoubleSpinBox* creditValueBox() const { return spnCreditValue; }
    QDoubleSpinBox* cashBackBox() const { return spnCashBack; }
    QPushButton* setMeterButton() const { return cmdSetMeter; }
    QPushButton* clearMeterButton() const { return cmdClearMeter; }
    QLabel* meterFiguresLabel() const { return lblMeterFigures; }
    // The meter the boxes hold, per credit at five credits in tenths of a
    // credit (dollars turned into credits, rounded down to a tenth).
    analysis::RoyalMeter typedMeter() const;
    // Sets the meter the boxes hold for the table in play; false (with the
    // reason under the figures) when it cannot be set now.
    bool setMeter();
    bool clearMeter();

    // The figures of the table in play at its meter, as last worked out:
    // the return at the meter (at the table's own royal without one) and
    // the break-even meter (none above kMaxRoyalMeter).
    struct MeterFigures {
        cGame game;  // the table without its meter
        analysis::RoyalMeter meter;
        analysis::MeterReturn figures;
        std::optional<analysis::RoyalMeter> breakEven;
    };
    const std::optional<MeterFigures>& meterFigures() const { return m_meterFigures; }
    bool meterWorking() const { return m_meterJob.running(); }

signals:
    // The editor is about to open (tests fill it in from here).
    void editorOpening(QDialog* editor);
    // The meter's figures are on show.
    void meterFiguresShown();

protected:
    void done(int result) override;

private:
    void fill();
    void showFigures(int index, const analysis::GameReturn& figures);
    void showBelowFive(int index, const analysis::GameReturn& figures);
    // The index in m_games of the table selected; -1 for none.
    int selectedTable() const;
    void updateButtons();
    QWidget* makeMeterPanel();
    void showMeterUnit();
    // Works the meter's figures out again for the table in play.
    void figureMeter();
    void showMeterFigures(MeterFigures figures);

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
    QDoubleSpinBox* spnMeter = nullptr;
    QComboBox* cboMeterUnit = nullptr;
    QLabel* lblCreditValue = nullptr;
    QDoubleSpinBox* spnCreditValue = nullptr;
    QDoubleSpinBox* spnCashBack = nullptr;
    QPushButton* cmdSetMeter = nullptr;
    QPushButton* cmdClearMeter = nullptr;
    QLabel* lblMeterFigures = nullptr;
    std::vector<analysis::GameReturn> m_figures;    // of m_games, as known (denominator 0: not yet)
    std::vector<analysis::GameReturn> m_belowFive;  // the same at one to four credits
    std::optional<MeterFigures> m_meterFigures;
    cBackgroundJob m_meterJob{this};
};
