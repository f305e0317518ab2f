/*
 * Builds the Reset Balance dialog and turns an OK press into a decision. cmdOK_Click passes the
 * typed text to balance::decideReset and keeps the dialog open with a message for text that is not
 * a number or is negative. For a usable value it records m_reallyReset and m_newBalance, tries to
 * store the value, and accepts. A failed store leaves the file name in m_storeFailure instead of
 * stopping the dialog, so the caller reads all three after the dialog closes.
 */
#include "windows/frmResetBalance.h"

#include "assets/LoadPicture.h"
#include "payouts/BalanceText.h"
#include "windows/DesignFonts.h"
#include "windows/MessageBox.h"
#include "windows/cCommandButton.h"
#include "windows/cPlayerStore.h"

#include "settings/GameSettings.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmResetBalance::frmResetBalance(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_label1(new QLabel(QStringLiteral("Enter your new balance:"), this)),
      m_txtCreds(new QLineEdit(this)),
      m_cmdOK(new cCommandButton(QStringLiteral("&OK"), this)),
      m_cmdCancel(new cCommandButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("frmResetBalance"));
    setWindowTitle(QStringLiteral("Reset Balance"));
    setWindowIcon(constants::loadWindowIcon(QStringLiteral("images/icon.png")));
    setFixedSize(190, 112);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 255, 255));
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(constants::controlFont());

    m_txtCreds->setObjectName(QStringLiteral("txtCreds"));
    m_txtCreds->setGeometry(79, 40, 73, 19);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setGeometry(120, 80, 57, 25);
    m_cmdOK->setDefault(true);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setGeometry(8, 80, 57, 25);
    // With auto-default off, Cancel does not become the default when focused, so Enter keeps
    // pressing OK.
    m_cmdCancel->setAutoDefault(false);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(23, 16, 129, 17);

    // Tab moves from the text field to OK, then to Cancel.
    setTabOrder(m_txtCreds, m_cmdOK);
    setTabOrder(m_cmdOK, m_cmdCancel);
    m_txtCreds->setFocus();

    connect(m_cmdOK, &QPushButton::clicked, this, &frmResetBalance::cmdOK_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmResetBalance::cmdCancel_Click);
}

void frmResetBalance::cmdOK_Click()
{
    const balance::ResetDecision decision = balance::decideReset(m_txtCreds->text().toStdString());
    switch (decision.kind) {
    case balance::ResetDecision::Kind::NotANumber:
        constants::showMessage(this, QStringLiteral("Um... try entering a number!"));
        return;
    case balance::ResetDecision::Kind::Negative:
        constants::showMessage(this, QStringLiteral("     Think positive!     \n\nStart with a positive number!"));
        return;
    case balance::ResetDecision::Kind::Store:
        // Both are set before the store is tried, so the caller gets the new balance even when
        // writing it fails.
        m_reallyReset = true;
        m_newBalance = decision.value;
        try {
            cPlayerStore::storeBalance(decision.value);
        } catch (const cStoreError& failure) {
            // Only cStoreError is caught; the dialog still accepts, with the failing file kept for
            // the caller's message.
            m_storeFailure = failure.file();
        }
        accept();
        return;
    }
}

void frmResetBalance::cmdCancel_Click()
{
    m_reallyReset = false;
    reject();
}
