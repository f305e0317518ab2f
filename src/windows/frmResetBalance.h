#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>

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

    // True once the player has confirmed a new balance.
    bool m_reallyReset = false;
    // The confirmed balance, and why it could not be stored (empty when it
    // was): a store that fails does not take the player's balance with it.
    std::int16_t newBalance() const { return m_newBalance; }
    const QString& storeFailure() const { return m_storeFailure; }

    QLineEdit* txtCreds() const { return m_txtCreds; }
    QPushButton* cmdOK() const { return m_cmdOK; }
    QPushButton* cmdCancel() const { return m_cmdCancel; }

private:
    void cmdOK_Click();
    void cmdCancel_Click();

    std::int16_t m_newBalance = 0;
    QString m_storeFailure;
    QLabel* m_label1;
    QLineEdit* m_txtCreds;
    QPushButton* m_cmdOK;
    QPushButton* m_cmdCancel;
};
