#pragma once

class QWidget;
class cTableInterface;

// The one way into the Strategy window's library: opens a new Strategy
// window (frmStrategy) for the table, a window of its own owned by parent
// that deletes itself when closed, and shows it.
QWidget* openStrategyWindow(cTableInterface& table, QWidget* parent);
