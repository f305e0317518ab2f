// The Strategy window's entry point in the features' module: the window and
// its printing (Qt PrintSupport) are mapped only once the module is open.
#include "features/FeatureEntry.h"
#include "strategywindow/StrategyWindow.h"

class QWidget;
class cTableInterface;

QUINTARA_FEATURE_ENTRY QWidget* quintaraOpenStrategy(cTableInterface& table, QWidget* parent)
{
    return openStrategyWindow(table, parent);
}
