// The Strategy window's entry point in the windows' module: the window and
// its printing (Qt PrintSupport) are mapped only once the player first
// opens a window of the module.
#include "features/FeatureEntry.h"
#include "strategywindow/StrategyWindow.h"

class QWidget;
class cTableInterface;

QUINTARA_FEATURE_ENTRY QWidget* quintaraOpenStrategy(cTableInterface& table, QWidget* parent)
{
    return openStrategyWindow(table, parent);
}
