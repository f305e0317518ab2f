#pragma once

class QLabel;
class QFont;
class QString;
template <typename T> class QList;

namespace constants {

// Makes the label's font smaller, a step at a time, until its text fits the
// label's width (the fonts at hand are wider than the ones the windows were
// laid out for). Never below 6 points.
void fitLabelFont(QLabel* label);

// The same for a group of labels that share one font: the largest size at
// which every one of their texts fits, so that they stay alike.
void fitLabelsTogether(const QList<QLabel*>& labels);

// A font of the given family, point size and weight, falling back to the
// family's nearest match on this system.
QFont makeFont(const QString& family, int pointSize, bool bold = false, bool underline = false);

}  // namespace constants
