#pragma once

#include <QImage>

// The pictures of the game selectors and the hold buttons, loaded once at
// start-up from the folder buttons/ and shared by every control that shows
// them (a QImage is shared, not copied, when it is assigned).
namespace constants {

extern QImage imgDeucesAndJokerUp;
extern QImage imgDeucesAndJokerDown;
extern QImage imgDoubleBonusPokerUp;
extern QImage imgDoubleBonusPokerDown;
extern QImage imgDoubleJokerPokerUp;
extern QImage imgDoubleJokerPokerDown;
extern QImage imgBonusPokerUp;
extern QImage imgBonusPokerDown;
extern QImage imgDeucesWildUp;
extern QImage imgDeucesWildDown;
extern QImage imgJacksOrBetterUp;
extern QImage imgJacksOrBetterDown;
extern QImage imgJokerPokerUp;
extern QImage imgJokerPokerDown;
extern QImage imgTensOrBetterUp;
extern QImage imgTensOrBetterDown;
extern QImage imgHoldUp;
extern QImage imgHoldDown;
extern QImage imgHoldDisabled;

// Loads the nineteen pictures above, in that order. Stops at the first file
// that cannot be loaded and throws cPictureLoadError; the pictures loaded
// before it stay loaded, the later ones stay empty.
void loadButtonImages();

}  // namespace constants
