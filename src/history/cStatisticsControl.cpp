#include "history/cStatisticsControl.h"

#include "table/cTableInterface.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

cStatisticsControl::cStatisticsControl(cTableInterface& table) : QObject(table.controls().window)
{
    QWidget* window = table.controls().window;
    cmdStatistics = new QPushButton(QStringLiteral("Statistics"), window);
    cmdStatistics->setObjectName(QStringLiteral("cmdStatistics"));
    table.place(cmdStatistics, cTableArea::BesideTitle);
    cmdStatistics->setAutoDefault(false);
    cmdStatistics->setToolTip(QStringLiteral("Statistics of the hands played (S)"));
    cmdStatistics->show();
    connect(cmdStatistics, &QPushButton::clicked, this, &cStatisticsControl::requested);

    m_key = new QShortcut(QKeySequence(Qt::Key_S), window);
    m_key->setContext(Qt::WindowShortcut);
    connect(m_key, &QShortcut::activated, this, &cStatisticsControl::requested);
}
