#pragma once

#include "practice/Grade.h"

// Where the session's grade counts a hold an error and a major one, as the
// settings keep it: group "Grade", key "MajorError" in credits per credit
// bet given up against the best hold (0.1 unless the player set another;
// a value that is not a positive number is read as the default).
namespace history {

inline constexpr const char* kGradeGroup = "Grade";
inline constexpr const char* kMajorErrorKey = "MajorError";

practice::GradeThresholds gradeThresholds();

}  // namespace history
