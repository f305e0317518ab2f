#pragma once

#include <array>

class QLabel;
class QPushButton;
class cPictureBox;
class cSoundLevelList;

// The play table's controls, named as its design names them, as the table's
// layout builds them (src/table/cTableLayout). The parts of the game that
// describe or extend the table are handed these, never a name to look up.
struct cTableControls {
    std::array<cPictureBox*, 5> hand1{};      // the five cards, left to right
    std::array<cPictureBox*, 5> picHold{};    // the held marks over them
    std::array<cPictureBox*, 5> cmdHold{};    // the hold buttons under them
    cPictureBox* hand1Results = nullptr;      // the result banner
    cPictureBox* picPayTable = nullptr;
    std::array<cPictureBox*, 8> selectors{};  // the game selectors, in the order of constants::kGames
    QPushButton* cmdCashOut = nullptr;
    QPushButton* cmdAbout = nullptr;
    QPushButton* cmdSpeed = nullptr;
    QPushButton* cmdBetOne = nullptr;
    QPushButton* cmdMaxBet = nullptr;
    QPushButton* cmdDeal = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdTest3 = nullptr;          // the debug deal, below the visible area
    QPushButton* cmdTest = nullptr;           // hidden, no action
    QLabel* lblBet = nullptr;
    QLabel* lblLastWin = nullptr;
    QLabel* lblCredits = nullptr;
    cSoundLevelList* cboPlaySounds = nullptr;

    // The commands the player presses, in the order of the design's table.
    std::array<QPushButton*, 7> commands() const
    {
        return {cmdCashOut, cmdAbout, cmdSpeed, cmdBetOne, cmdMaxBet, cmdDeal, cmdReset};
    }
};
