// The Bankroll window's entry point in the windows' module: the window and
// its charts (Qt Charts) are mapped only once the player first opens a
// window of the module.
#include "bankrollwindow/BankrollWindow.h"
#include "features/FeatureEntry.h"

class QWidget;
class cTableInterface;

QUINTARA_FEATURE_ENTRY QWidget* quintaraOpenBankroll(cTableInterface& table, QWidget* parent)
{
    return openBankrollWindow(table, parent);
}
