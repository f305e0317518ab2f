#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace constants {

// What the player answers when the last session ended without storing the
// balance it left.
enum class RestoreAnswer {
    Restore,     // the table takes the last session's balance, and stores it
    Keep,        // the stored balance stays
    Unanswered,  // the question closed without an answer (the session ended)
};

// "Your last session ended without Cash Out with 10,052 credits; the stored
// balance is 10,017. Restore 10,052?", the numbers with thousands separators.
QString restoreQuestionText(std::int16_t last, std::int16_t stored);

// Asks it in a modal message box with the program's title: Restore (the
// default) or Keep the stored balance (also Escape and the box's close
// button).
RestoreAnswer askToRestore(QWidget* parent, std::int16_t last, std::int16_t stored);

}  // namespace constants
