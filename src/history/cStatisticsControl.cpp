/*
 * Adds the Statistics button beside the title, with key S, and turns a press of either into
 * requested(); the object is a child of the table's window.
 */
#include "history/cStatisticsControl.h"

#include "table/cTableInterface.h"

#include <QPushButton>

cStatisticsControl::cStatisticsControl(cTableInterface& table) : QObject(table.controls().window)
{
    cmdStatistics = table.addCommand(QStringLiteral("Statistics"), QStringLiteral("cmdStatistics"),
                                     cTableArea::BesideTitle, QStringLiteral("Statistics of the hands played (S)"),
                                     Qt::Key_S, this, [this] { emit requested(); });
}
