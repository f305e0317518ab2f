#pragma once

#include "history/HistoryRecords.h"
#include "practice/PracticeDeck.h"

#include <functional>
#include <vector>

// What practice reads from the history and writes to it, as the history
// hands it out (the recorder and its SQL stay in the recorder's module):
// the analysed hands of the game in play, and its own records, which the
// history files under the game and pay table in play, apart from the hands.
struct cPracticeBook {
    // The analysed hands of the game and pay table in play, latest first.
    std::function<std::vector<practice::PlayedHold>()> playedHolds;
    // The deals answered in practice of the game and pay table in play, in
    // the order answered (a history that keeps none may leave it empty).
    std::function<std::vector<cPracticeAnswer>()> practiceAnswers;
    // A deal answered (game and pay table filled in by the history).
    std::function<void(cPracticeAnswer)> recordAnswer;
    // A proficiency test finished (game and pay table filled in).
    std::function<void(cTestRecord)> recordTest;

    explicit operator bool() const { return playedHolds && recordAnswer && recordTest; }
};
