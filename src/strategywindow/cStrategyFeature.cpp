#include "strategywindow/cStrategyFeature.h"

#include "table/cTableInterface.h"
#include "windows/MessageBox.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

cStrategyFeature::cStrategyFeature(cTableInterface& table, Opener opener)
    : QObject(table.controls().window), m_table(table), m_open(std::move(opener))
{
    setObjectName(QStringLiteral("strategyFeature"));
    QWidget* window = table.controls().window;
    cmdStrategy = new QPushButton(QStringLiteral("Strateg&y"), window);
    cmdStrategy->setObjectName(QStringLiteral("cmdStrategy"));
    table.place(cmdStrategy, cTableArea::UnderBesideTitle);
    cmdStrategy->setAutoDefault(false);
    cmdStrategy->setToolTip(QStringLiteral("The strategy chart of this game, with the line that decides the hand (Y)"));
    cmdStrategy->show();
    connect(cmdStrategy, &QPushButton::clicked, this, &cStrategyFeature::showStrategy);

    m_key = new QShortcut(QKeySequence(Qt::Key_Y), window);
    m_key->setContext(Qt::WindowShortcut);
    connect(m_key, &QShortcut::activated, this, &cStrategyFeature::showStrategy);
}

cStrategyFeature::~cStrategyFeature() = default;

void cStrategyFeature::showStrategy()
{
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
