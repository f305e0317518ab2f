#pragma once

#include "evaluation/GameCatalogue.h"

#include <QImage>
#include <QStringList>

#include <array>

// The pictures of the game selectors and the hold buttons, loaded once at
// start-up from the folder buttons/ and shared by every control that shows
// them (a QImage is shared, not copied, when it is assigned).
namespace constants {

// A game selector's released and pressed pictures.
struct SelectorImages {
    QImage up;
    QImage down;
};

// The selectors' pictures, indexed like kGames (the selector row from left
// to right); their files are named by GameInfo::selectorPicture.
extern std::array<SelectorImages, kGames.size()> selectorImages;

// The selector pictures by their own names: references into selectorImages.
extern QImage& imgDeucesAndJokerUp;
extern QImage& imgDeucesAndJokerDown;
extern QImage& imgDoubleBonusPokerUp;
extern QImage& imgDoubleBonusPokerDown;
extern QImage& imgDoubleJokerPokerUp;
extern QImage& imgDoubleJokerPokerDown;
extern QImage& imgBonusPokerUp;
extern QImage& imgBonusPokerDown;
extern QImage& imgDeucesWildUp;
extern QImage& imgDeucesWildDown;
extern QImage& imgJacksOrBetterUp;
extern QImage& imgJacksOrBetterDown;
extern QImage& imgJokerPokerUp;
extern QImage& imgJokerPokerDown;
extern QImage& imgTensOrBetterUp;
extern QImage& imgTensOrBetterDown;

extern QImage imgHoldUp;
extern QImage imgHoldDown;
extern QImage imgHoldDisabled;

// Loads the nineteen pictures: the selectors in the order of their file
// names (2sAndJokers first, TensOrBetter last), each released then pressed,
// then the hold button up, down and disabled. Stops at the first file that
// cannot be loaded and throws cPictureLoadError; the pictures loaded before
// it stay loaded, the later ones stay empty.
void loadButtonImages();

// The files loadButtonImages() reads, in the order it reads them.
QStringList buttonPictureFiles();

}  // namespace constants
