/*
 * Adds the Strategy command to the table and opens the window through the given opener when asked,
 * keeping at most one window at a time; if opening fails, a message is shown instead.
 */
#include "strategywindow/cStrategyFeature.h"

#include "table/cTableInterface.h"
#include "windows/MessageBox.h"

#include <QPushButton>

cStrategyFeature::cStrategyFeature(cTableInterface& table, Opener opener)
    : QObject(table.controls().window), m_table(table), m_open(std::move(opener))
{
    setObjectName(QStringLiteral("strategyFeature"));
    cmdStrategy = table.addCommand(
        QStringLiteral("Strateg&y"), QStringLiteral("cmdStrategy"), cTableArea::UnderBesideTitle,
        QStringLiteral("The strategy chart of this game, with the line that decides the hand (Y)"), Qt::Key_Y, this,
        [this] { showStrategy(); });
}

cStrategyFeature::~cStrategyFeature() = default;

void cStrategyFeature::showStrategy()
{
    // The QPointer turns null once the window is destroyed, for example when it deletes itself on
    // close, so the next press opens a new one.
    if (!m_window)
        m_window = m_open ? m_open(m_table, m_table.controls().window) : nullptr;
    if (!m_window) {
        constants::showMessage(m_table.controls().window, QStringLiteral("The Strategy window is not available."));
        return;
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
