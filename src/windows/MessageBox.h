#pragma once

#include <QString>

#include <exception>

class QWidget;

namespace constants {

// The program's title, the caption of its message boxes.
inline constexpr const char* kProgramTitle = "Quintara";

// Shows text to the player in a modal message box with an OK button only,
// no icon and the program's title as caption; returns once it is closed.
void showMessage(QWidget* parent, const QString& text);

// A failure as the player is told of it: the picture file or the settings
// file that could not be read or written, by name; any other failure in its
// own words.
QString failureText(const std::exception& failure);

}  // namespace constants
