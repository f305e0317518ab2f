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

// The nineteen pictures of one size: the selectors, indexed like kGames (the
// selector row from left to right; their files are named by
// GameInfo::selectorPicture), and the three pictures of the hold buttons.
struct ButtonPictures {
    std::array<SelectorImages, kGames.size()> selectors;
    QImage holdUp;
    QImage holdDown;
    QImage holdDisabled;
};

// Reads the nineteen pictures at a picture density (see loadPicture) into
// pictures: the selectors in the order of their file names (2sAndJokers
// first, TensOrBetter last), each released then pressed, then the hold
// button up, down and disabled. Stops at the first file that cannot be read
// and throws cPictureLoadError; the pictures read before it are in place, the
// later ones are as they were.
void loadButtonPictures(ButtonPictures& pictures, qreal density);

// The pictures loadButtonImages() loads, for the whole program.
extern ButtonPictures buttonImages;

// The selectors' pictures: buttonImages.selectors.
extern std::array<SelectorImages, kGames.size()>& selectorImages;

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

// The hold buttons' pictures: references into buttonImages.
extern QImage& imgHoldUp;
extern QImage& imgHoldDown;
extern QImage& imgHoldDisabled;

// Loads the nineteen pictures into buttonImages at the picture density in
// force, as loadButtonPictures does: at a file that cannot be loaded it
// throws cPictureLoadError, the pictures loaded before it stay loaded, the
// later ones stay empty.
void loadButtonImages();

// The files loadButtonImages() reads, in the order it reads them.
QStringList buttonPictureFiles();

}  // namespace constants
