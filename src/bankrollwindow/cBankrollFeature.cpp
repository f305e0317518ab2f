/*
 * Puts the Bankroll command on the table and keeps at most one Bankroll window from the opener
 * alive. The window is opened lazily on the first request. It is opened again only after the last
 * one was destroyed, because the QPointer then reads null.
 */
#include "bankrollwindow/cBankrollFeature.h"

#include "table/cTableInterface.h"
#include "windows/MessageBox.h"

#include <QPushButton>

cBankrollFeature::cBankrollFeature(cTableInterface& table, Opener opener)
    : QObject(table.controls().window), m_table(table), m_open(std::move(opener))
{
    setObjectName(QStringLiteral("bankrollFeature"));
    // The command sits in the area under Hint, on key K, and calls showBankroll.
    cmdBankroll = table.addCommand(
        QStringLiteral("Ban&kroll..."), QStringLiteral("cmdBankroll"), cTableArea::UnderHint,
        QStringLiteral("How much to bring, and the chance of losing it: risk of ruin for this game and table (K)"),
        Qt::Key_K, this, [this] { showBankroll(); });
}

cBankrollFeature::~cBankrollFeature() = default;

void cBankrollFeature::showBankroll()
{
    // A null opener, or an opener that gives null, leaves m_window null, which falls to the
    // message below.
    if (!m_window)
        m_window = m_open ? m_open(m_table, m_table.controls().window) : nullptr;
    if (!m_window) {
        constants::showMessage(m_table.controls().window, QStringLiteral("The Bankroll window is not available."));
        return;
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
