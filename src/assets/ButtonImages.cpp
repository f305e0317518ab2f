#include "assets/ButtonImages.h"

#include "assets/LoadPicture.h"

#include <algorithm>
#include <numeric>

namespace constants {

std::array<SelectorImages, kGames.size()> selectorImages;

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

QImage imgHoldUp;
QImage imgHoldDown;
QImage imgHoldDisabled;

namespace {

QImage loadButton(const std::string& file)
{
    return loadPicture(QStringLiteral("buttons/") + QString::fromStdString(file));
}

}  // namespace

void loadButtonImages()
{
    std::array<std::size_t, kGames.size()> byFileName;
    std::iota(byFileName.begin(), byFileName.end(), std::size_t{0});
    std::sort(byFileName.begin(), byFileName.end(),
              [](std::size_t a, std::size_t b) { return kGames[a].selectorPicture < kGames[b].selectorPicture; });
    for (std::size_t g : byFileName) {
        selectorImages[g].up = loadButton(selectorPictureFile(kGames[g], false));
        selectorImages[g].down = loadButton(selectorPictureFile(kGames[g], true));
    }
    imgHoldUp = loadButton("holdbutton-up.gif");
    imgHoldDown = loadButton("holdbutton-down.gif");
    imgHoldDisabled = loadButton("holdbutton-disabled.gif");
}

}  // namespace constants
