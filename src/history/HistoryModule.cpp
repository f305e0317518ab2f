// The hand history's entry points in the features' module.

#include "features/FeatureEntry.h"
#include "history/cHistoryFeature.h"

// Starts recording the table's hands and events into the player's history.
// The history is a child of the table's window.
QUINTARA_FEATURE_ENTRY QObject* quintaraStartHistory(cTableInterface& table)
{
    return new cHistoryFeature(table);
}

// Opens the Statistics window of a history quintaraStartHistory made, or
// brings it to the front.
QUINTARA_FEATURE_ENTRY void quintaraShowStatistics(QObject* history)
{
    if (auto* feature = qobject_cast<cHistoryFeature*>(history))
        feature->showStatistics();
}

// Keeps the double-up of the win the table settles next with that hand (or
// the deal's main hand), in a history quintaraStartHistory made.
QUINTARA_FEATURE_ENTRY void quintaraRecordDoubleUp(QObject* history, const std::vector<cDoubleUp::Round>& rounds)
{
    if (auto* feature = qobject_cast<cHistoryFeature*>(history))
        feature->recordDoubleUp(rounds);
}
