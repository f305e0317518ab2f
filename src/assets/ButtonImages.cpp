/*
 * Keeps every button picture in one shared ButtonPictures, with named references to each game's
 * selector up and down images and to the three hold images. buttonPictureFiles lists the paths
 * under buttons/: selectors first, in file-name order with up before down, then the hold files.
 * loadButtonPictures loads the same files at a given density, and loadButtonImages fills the
 * shared set.
 */
#include "assets/ButtonImages.h"

#include "assets/LoadPicture.h"

#include <algorithm>
#include <numeric>

namespace constants {

ButtonPictures buttonImages;
// All references below alias members of buttonImages and are bound at static initialisation;
// loading assigns into those same objects, so the references stay valid and see the loaded
// pictures.
std::array<SelectorImages, kGames.size()>& selectorImages = buttonImages.selectors;

QImage& imgDeucesAndJokerUp = selectorImages[gameIndex(kDeucesAndJoker)].up;
QImage& imgDeucesAndJokerDown = selectorImages[gameIndex(kDeucesAndJoker)].down;
QImage& imgDoubleBonusPokerUp = selectorImages[gameIndex(kDoubleBonusPoker)].up;
QImage& imgDoubleBonusPokerDown = selectorImages[gameIndex(kDoubleBonusPoker)].down;
QImage& imgDoubleJokerPokerUp = selectorImages[gameIndex(kDoubleJokerPoker)].up;
QImage& imgDoubleJokerPokerDown = selectorImages[gameIndex(kDoubleJokerPoker)].down;
QImage& imgBonusPokerUp = selectorImages[gameIndex(kBonusPoker)].up;
QImage& imgBonusPokerDown = selectorImages[gameIndex(kBonusPoker)].down;
QImage& imgDeucesWildUp = selectorImages[gameIndex(kDeucesWild)].up;
QImage& imgDeucesWildDown = selectorImages[gameIndex(kDeucesWild)].down;
QImage& imgJacksOrBetterUp = selectorImages[gameIndex(kJacksOrBetter)].up;
QImage& imgJacksOrBetterDown = selectorImages[gameIndex(kJacksOrBetter)].down;
QImage& imgJokerPokerUp = selectorImages[gameIndex(kJokerPoker)].up;
QImage& imgJokerPokerDown = selectorImages[gameIndex(kJokerPoker)].down;
QImage& imgTensOrBetterUp = selectorImages[gameIndex(kTensOrBetter)].up;
QImage& imgTensOrBetterDown = selectorImages[gameIndex(kTensOrBetter)].down;

QImage& imgHoldUp = buttonImages.holdUp;
QImage& imgHoldDown = buttonImages.holdDown;
QImage& imgHoldDisabled = buttonImages.holdDisabled;

namespace {

QString buttonFile(const std::string& file)
{
    return QStringLiteral("buttons/") + QString::fromStdString(file);
}

// Read by position in loadButtonPictures: 0 up, 1 down, 2 disabled, so reordering here swaps the
// pictures.
const std::array<const char*, 3> kHoldButtonFiles{"holdbutton-up.gif", "holdbutton-down.gif",
                                                  "holdbutton-disabled.gif"};

// The selectors, as indexes into kGames, in the order of their file names.
std::array<std::size_t, kGames.size()> selectorsByFileName()
{
    std::array<std::size_t, kGames.size()> byFileName;
    // Starts as 0,1,...,n-1 and is then sorted by selectorPicture; indexes whose pictures are "b"
    // and "a" come out as 1,0.
    std::iota(byFileName.begin(), byFileName.end(), std::size_t{0});
    std::sort(byFileName.begin(), byFileName.end(),
              [](std::size_t a, std::size_t b) { return kGames[a].selectorPicture < kGames[b].selectorPicture; });
    return byFileName;
}

}  // namespace

QStringList buttonPictureFiles()
{
    QStringList files;
    // The list holds twice the game count plus three paths.
    for (std::size_t g : selectorsByFileName()) {
        files.append(buttonFile(selectorPictureFile(kGames[g], false)));
        files.append(buttonFile(selectorPictureFile(kGames[g], true)));
    }
    for (const char* file : kHoldButtonFiles)
        files.append(buttonFile(file));
    return files;
}

void loadButtonPictures(ButtonPictures& pictures, qreal density)
{
    const auto load = [density](const std::string& file) { return loadPicture(buttonFile(file), density); };
    // Loads in file-name order but stores at index g, so each picture lands in its own game's
    // slot.
    for (std::size_t g : selectorsByFileName()) {
        pictures.selectors[g].up = load(selectorPictureFile(kGames[g], false));
        pictures.selectors[g].down = load(selectorPictureFile(kGames[g], true));
    }
    pictures.holdUp = load(kHoldButtonFiles[0]);
    pictures.holdDown = load(kHoldButtonFiles[1]);
    pictures.holdDisabled = load(kHoldButtonFiles[2]);
}

void loadButtonImages()
{
    loadButtonPictures(buttonImages, pictureDensity());
}

}  // namespace constants
