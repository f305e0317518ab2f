#pragma once

#include "windows/cTableControls.h"

#include <QColor>
#include <QRect>

class QWidget;

// Free places of the table where the features beside it put their controls,
// clear of the designed controls and of each other.
enum class cTableArea {
    TitleLine,     // one line of text on the felt above the title, left of the pay table
    BesideTitle,   // a button on the felt beside the title
    CommandGap,    // a narrow command button between Speed and Bet One
    SwitchLine,    // a switch under Cash Out and About, at the window's foot
    NoteLine,      // one quiet line on the felt under the hold buttons
    UnderBesideTitle,  // a button on the felt under the one beside the title
    UnderPayTable, // a button on the felt under the pay table, below the card suits
    HandsChoice,   // a small button in the black band under Deal
    DoubleUpSwitch,  // a switch in the black band under Bet One and Max Bet
    BesideBet,     // one short line in the black band left of BET:, above Bet One to Deal
    UnderSpeed,    // a small button in the black band under Speed
    UnderHint,     // a small button in the black band under Hint, beside UnderSpeed
};

// The play table's layout: builds the designed controls at their places with
// their captions, colours and fonts, sets the designed keyboard order, and
// names the areas where features may put controls of their own.
class cTableLayout {
public:
    static inline const QColor kWindowColour{64, 64, 64};
    static inline const QColor kFeltColour{0, 76, 7};
    static constexpr QSize kWindowSize{833, 467};
    static constexpr int kPayTableWidth = 201;     // whatever the picture's width
    static constexpr QSize kResultSize{329, 57};   // the banner once it shows a result

    // The window itself: caption, icon, fixed size, colour and font.
    static void dressWindow(QWidget& window);

    // Builds every designed control on window, as the design lays it out
    // before the start-up: no pictures yet, Deal disabled, hold buttons
    // disabled, marks and banner hidden over the cards.
    static cTableControls build(QWidget& window);

    // The designed keyboard order; controls that take no focus keep their
    // place in it and are passed over.
    static void setTabOrder(const cTableControls& controls);

    // A band of height pixels (none below 0) across the top of window, above
    // the designed table, in place of one of band pixels: the window's
    // controls move down (or up) by the difference and the window takes the
    // designed size grown by the band. Answers the band's rectangle.
    static QRect reserveTopBand(QWidget& window, int band, int height);

    static QRect area(cTableArea area);
    // The place just above card position (0..4), as wide as its hold button:
    // room for a tag on that card.
    static QRect aboveCard(int position);
};
