/*
 * Reads the major-error threshold from the settings and keeps the default unless the stored value
 * is a finite number above zero and no larger than practice::kMostValue.
 */
#include "history/GradeSettings.h"

#include "settings/GameSettings.h"

#include <cmath>

namespace history {

practice::GradeThresholds gradeThresholds()
{
    practice::GradeThresholds thresholds;
    bool ok = false;
    const double major =
        readFeatureValue(QLatin1String(kGradeGroup), QLatin1String(kMajorErrorKey), thresholds.major).toDouble(&ok);
    if (ok && std::isfinite(major) && major > 0.0 && major <= practice::kMostValue)
        thresholds.major = major;
    return thresholds;
}

}  // namespace history
