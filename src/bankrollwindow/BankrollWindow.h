#pragma once

class QWidget;
class cTableInterface;

// Opens a new Bankroll window for the table, owned by parent (the table's
// window): what cBankrollFeature is given in the tests; the game reaches it
// through the windows' module's entry point.
QWidget* openBankrollWindow(cTableInterface& table, QWidget* parent);
