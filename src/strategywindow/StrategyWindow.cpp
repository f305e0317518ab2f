/*
 * Creates and shows a Strategy window for the table that deletes itself once closed.
 */
#include "strategywindow/StrategyWindow.h"

#include "strategywindow/frmStrategy.h"

QWidget* openStrategyWindow(cTableInterface& table, QWidget* parent)
{
    auto* window = new frmStrategy(table, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}
