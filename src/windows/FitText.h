#pragma once

class QLabel;
class QFont;
class QString;

namespace constants {

// Makes the label's font smaller, a step at a time, until its text fits the
// label's width (the fonts at hand are wider than the ones the windows were
// laid out for). Never below 6 points.
void fitLabelFont(QLabel* label);

// A font of the given family, point size and weight, falling back to the
// family's nearest match on this system.
QFont makeFont(const QString& family, int pointSize, bool bold = false, bool underline = false);

}  // namespace constants
