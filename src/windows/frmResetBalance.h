#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The Reset Balance dialog: asks for a new balance and, once the player
// confirms a usable number, stores it as the balance. The main window reads
// m_reallyReset after the dialog has closed.
class frmResetBalance : public QDialog {
    Q_OBJECT
public:
    explicit frmResetBalance(QWidget* parent = nullptr);

    // True once a new balance has been stored.
    bool m_reallyReset = false;

    QLineEdit* txtCreds() const { return m_txtCreds; }
    QPushButton* cmdOK() const { return m_cmdOK; }
    QPushButton* cmdCancel() const { return m_cmdCancel; }

private:
    void cmdOK_Click();
    void cmdCancel_Click();

    QLabel* m_label1;
    QLineEdit* m_txtCreds;
    QPushButton* m_cmdOK;
    QPushButton* m_cmdCancel;
};
