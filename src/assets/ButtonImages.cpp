#include "assets/ButtonImages.h"

#include "assets/LoadPicture.h"

#include <array>
#include <utility>

namespace constants {

QImage imgDeucesAndJokerUp;
QImage imgDeucesAndJokerDown;
QImage imgDoubleBonusPokerUp;
QImage imgDoubleBonusPokerDown;
QImage imgDoubleJokerPokerUp;
QImage imgDoubleJokerPokerDown;
QImage imgBonusPokerUp;
QImage imgBonusPokerDown;
QImage imgDeucesWildUp;
QImage imgDeucesWildDown;
QImage imgJacksOrBetterUp;
QImage imgJacksOrBetterDown;
QImage imgJokerPokerUp;
QImage imgJokerPokerDown;
QImage imgTensOrBetterUp;
QImage imgTensOrBetterDown;
QImage imgHoldUp;
QImage imgHoldDown;
QImage imgHoldDisabled;

void loadButtonImages()
{
    const std::array<std::pair<QImage*, const char*>, 19> files{{
        {&imgDeucesAndJokerUp, "2sAndJokers.gif"},
        {&imgDeucesAndJokerDown, "2sAndJokers-down.gif"},
        {&imgDoubleBonusPokerUp, "2xBonusPoker.gif"},
        {&imgDoubleBonusPokerDown, "2xBonusPoker-down.gif"},
        {&imgDoubleJokerPokerUp, "2xJokerPoker.gif"},
        {&imgDoubleJokerPokerDown, "2xJokerPoker-down.gif"},
        {&imgBonusPokerUp, "BonusPoker.gif"},
        {&imgBonusPokerDown, "BonusPoker-down.gif"},
        {&imgDeucesWildUp, "DeucesWild.gif"},
        {&imgDeucesWildDown, "DeucesWild-down.gif"},
        {&imgJacksOrBetterUp, "JacksOrBetter.gif"},
        {&imgJacksOrBetterDown, "JacksOrBetter-down.gif"},
        {&imgJokerPokerUp, "JokerPoker.gif"},
        {&imgJokerPokerDown, "JokerPoker-down.gif"},
        {&imgTensOrBetterUp, "TensOrBetter.gif"},
        {&imgTensOrBetterDown, "TensOrBetter-down.gif"},
        {&imgHoldUp, "holdbutton-up.gif"},
        {&imgHoldDown, "holdbutton-down.gif"},
        {&imgHoldDisabled, "holdbutton-disabled.gif"},
    }};
    for (const auto& [image, file] : files)
        *image = loadPicture(QStringLiteral("buttons/") + QLatin1String(file));
}

}  // namespace constants
