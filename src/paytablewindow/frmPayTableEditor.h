#pragma once

#include "payouts/cGame.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class cPayTablesFeature;

// Makes a player's own pay table of the game of the table it starts from (a
// designed game or a family): starts from a table (any variant of the game,
// or one of the player's tables), lets each line's pay per credit be typed
// (whole numbers 0 to 10,000), whether the royal flush pays in full only at
// five credits be ticked, and a name be given, checks as the player types,
// and saves. A table the checks refuse
// is not saved and the message says why; a warning (an order real machines
// do have) is shown and does not stop the save.
class frmPayTableEditor : public QDialog {
    Q_OBJECT
public:
    frmPayTableEditor(cPayTablesFeature& feature, const cGame& start, QWidget* parent);

    QLineEdit* payField(int line) const { return txtPays[static_cast<std::size_t>(line)]; }
    int lines() const { return static_cast<int>(txtPays.size()); }
    QLineEdit* nameField() const { return txtName; }
    QCheckBox* fiveCreditRoyalBox() const { return chkFiveCreditRoyal; }
    QComboBox* startList() const { return cboStart; }
    QLabel* message() const { return lblMessage; }
    QPushButton* saveButton() const { return cmdSave; }
    // The name the table was saved under; empty before.
    const QString& savedName() const { return m_saved; }

    // Saves the table as typed; false, with the reason in the message, when
    // the checks refuse it or the store cannot be written.
    bool save();

private:
    // The messages of the checks for what is typed now; true when nothing
    // is refused.
    bool check(std::vector<std::int16_t>* pays);
    void startFrom(const cGame& game);

    cPayTablesFeature& m_feature;
    std::int32_t m_code = 0;
    std::vector<cGame> m_starts;
    QComboBox* cboStart = nullptr;
    std::vector<QLineEdit*> txtPays;
    QCheckBox* chkFiveCreditRoyal = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* lblMessage = nullptr;
    QPushButton* cmdSave = nullptr;
    QString m_saved;
};
