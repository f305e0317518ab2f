// The Statistics window's entry point in the windows' module: Qt Charts is
// mapped only once the player first opens a window that needs it.

#include "features/FeatureEntry.h"
#include "history/cHistoryFeature.h"

// Opens the Statistics window of a history the recorder's module started
// (quintaraStartHistory), or brings it to the front.
QUINTARA_FEATURE_ENTRY void quintaraShowStatistics(QObject* history)
{
    if (auto* feature = qobject_cast<cHistoryFeature*>(history))
        feature->showStatistics();
}
