// The hand recorder's entry points in the recorder's module.

#include "features/FeatureEntry.h"
#include "history/cHistoryFeature.h"

// Starts recording the table's hands and events into the player's history.
// The history is a child of the table's window.
QUINTARA_FEATURE_ENTRY QObject* quintaraStartHistory(cTableInterface& table)
{
    return new cHistoryFeature(table);
}

// Keeps the double-up of the win the table settles next with that hand (or
// the deal's main hand), in a history quintaraStartHistory made.
QUINTARA_FEATURE_ENTRY void quintaraRecordDoubleUp(QObject* history, const std::vector<cDoubleUp::Round>& rounds)
{
    if (auto* feature = qobject_cast<cHistoryFeature*>(history))
        feature->recordDoubleUp(rounds);
}

// Practice's reading and writing of a history quintaraStartHistory made;
// false (book untouched) for anything else.
QUINTARA_FEATURE_ENTRY bool quintaraPracticeBook(QObject* history, cPracticeBook& book)
{
    auto* feature = qobject_cast<cHistoryFeature*>(history);
    if (!feature)
        return false;
    book = feature->practiceBook();
    return true;
}
