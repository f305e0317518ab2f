#pragma once

#include <QString>

class QWidget;

namespace constants {

// The program's title, the caption of its message boxes.
inline constexpr const char* kProgramTitle = "Quintara";

// Shows text to the player in a modal message box with an OK button only,
// no icon and the program's title as caption; returns once it is closed.
void showMessage(QWidget* parent, const QString& text);

}  // namespace constants
