/*
 * Builds the designed play table. It dresses the window, then creates each control as a child of
 * the window at fixed designed coordinates and returns them in cTableControls. setTabOrder then
 * links those controls, so it runs after build. area and aboveCard give rectangles in the designed
 * coordinates; reserveTopBand moves the window's direct children down by a band, and callers such
 * as cTableInterface add the band to these rectangles themselves.
 */
#include "table/cTableLayout.h"

#include "assets/LoadPicture.h"
#include "evaluation/GameCatalogue.h"
#include "windows/DesignFonts.h"
#include "windows/cCommandButton.h"
#include "windows/cPictureBox.h"
#include "windows/cSoundLevelList.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

QPushButton* addButton(QWidget& window, const char* name, const QString& text, QRect geometry)
{
    // The window parent makes Qt own the button; with auto-default off, Enter presses no button.
    auto* button = new cCommandButton(text, &window);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

QLabel* addNumberLabel(QWidget& window, const char* name, const QString& text, QRect geometry)
{
    auto* label = new QLabel(text, &window);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setFont(constants::numberFont());
    // Red digits on white; the auto-filled background paints the white behind the text.
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(255, 0, 0));
    pal.setColor(QPalette::Window, QColor(255, 255, 255));
    label->setPalette(pal);
    label->setAutoFillBackground(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setIndent(2);
    return label;
}

cPictureBox* addPictureBox(QWidget& window, const QString& name, QRect geometry)
{
    auto* box = new cPictureBox(&window);
    box->setObjectName(name);
    box->setGeometry(geometry);
    return box;
}

QString fromView(std::string_view text)
{
    // A string_view need not end in a null, so its size is passed explicitly.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void cTableLayout::dressWindow(QWidget& window)
{
    window.setObjectName(QStringLiteral("MainWindow"));
    window.setWindowTitle(QStringLiteral("Quintara 2.1"));
    window.setWindowIcon(constants::loadWindowIcon(QStringLiteral("images/icon.png")));
    // Fixed at the designed size; reserveTopBand later adds the band's height to it.
    window.setFixedSize(kWindowSize);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, kWindowColour);
    window.setPalette(pal);
    window.setAutoFillBackground(true);
    window.setFont(constants::controlFont());
}

cTableControls cTableLayout::build(QWidget& window)
{
    cTableControls c;
    for (std::size_t i = 0; i < 5; ++i) {
        // Cards are 110 pixels apart: card i starts at x 32 + 110i, so card 4 spans 472 to 565.
        const int x = 110 * static_cast<int>(i);
        cPictureBox* card = addPictureBox(window, QStringLiteral("hand1_%1").arg(i), {32 + x, 184, 93, 136});
        card->setBackground(kFeltColour);
        card->setFocusPolicy(Qt::StrongFocus);
        c.hand1[i] = card;

        // The mark covers rows 290 to 320, the bottom of the card (184 to 320), 6 pixels inside
        // its left edge.
        cPictureBox* mark = addPictureBox(window, QStringLiteral("picHold_%1").arg(i), {38 + x, 290, 82, 30});
        mark->setFitsPicture(true);
        mark->hide();
        c.picHold[i] = mark;

        cPictureBox* hold = addPictureBox(window, QStringLiteral("cmdHold_%1").arg(i), {50 + x, 328, 56, 32});
        hold->setFitsPicture(true);
        hold->setFocusPolicy(Qt::StrongFocus);
        // Hold buttons start disabled; applyControls enables them for the phases that allow holds.
        hold->setEnabled(false);
        c.cmdHold[i] = hold;
    }

    // The banner lies across the middle of the cards, rows 248 to 304.
    c.hand1Results = addPictureBox(window, QStringLiteral("hand1Results"), {134, 248, kResultSize.width(), 56});
    c.hand1Results->setBackground(kFeltColour);
    c.hand1Results->setFitsPicture(true);
    c.hand1Results->hide();

    for (std::size_t g = 0; g < constants::kGames.size(); ++g) {
        const constants::GameInfo& game = constants::kGames[g];
        cPictureBox* selector =
            addPictureBox(window, fromView(game.selector), {16 + 72 * static_cast<int>(g), 112, 65, 48});
        selector->setBackground(kWindowColour);
        selector->setFitsPicture(true);
        selector->setFocusPolicy(Qt::StrongFocus);
        selector->setToolTip(fromView(game.name));
        c.selectors[g] = selector;
    }

    c.picPayTable = addPictureBox(window, QStringLiteral("picPayTable"), {608, 8, 187, 309});
    c.picPayTable->setBackground(kFeltColour);
    c.picPayTable->setFitsPicture(true);

    c.cmdCashOut = addButton(window, "cmdCashOut", QStringLiteral("&Cash Out"), {24, 416, 73, 25});
    c.cmdAbout = addButton(window, "cmdAbout", QStringLiteral("&About"), {104, 416, 73, 25});
    c.cmdSpeed = addButton(window, "cmdSpeed", QStringLiteral("&Speed >>>"), {184, 416, 73, 25});
    c.cmdBetOne = addButton(window, "cmdBetOne", QStringLiteral("&Bet One"), {316, 416, 73, 25});
    c.cmdMaxBet = addButton(window, "cmdMaxBet", QStringLiteral("&Max Bet"), {394, 416, 73, 25});
    c.cmdDeal = addButton(window, "cmdDeal", QStringLiteral("&Deal"), {472, 416, 73, 25});
    // Deal starts disabled; applyControls sets it from the phase.
    c.cmdDeal->setEnabled(false);
    c.cmdReset = addButton(window, "cmdReset", QStringLiteral("&Reset Balance"), {720, 432, 97, 25});

    // Below the visible client area. The debug deal rigs the hand, so it
    // takes no keyboard focus: tabbing through the window never reaches it.
    c.cmdTest3 = addButton(window, "cmdTest3", QStringLiteral("test"), {320, 568, 73, 33});
    c.cmdTest3->setFocusPolicy(Qt::NoFocus);
    c.cmdTest = addButton(window, "cmdTest", QStringLiteral("Test EvalHands"), {144, 568, 121, 33});
    // cmdTest is hidden; cmdTest3 stays shown but lies below the visible client area.
    c.cmdTest->hide();

    c.lblBet = addNumberLabel(window, "lblBet", QStringLiteral("0"), {632, 400, 65, 13});
    c.lblLastWin = addNumberLabel(window, "lblLastWin", QStringLiteral(" - "), {632, 420, 65, 13});
    c.lblCredits = addNumberLabel(window, "lblCredits", QStringLiteral("0000"), {632, 440, 65, 13});

    c.cboPlaySounds = new cSoundLevelList(&window);
    c.cboPlaySounds->setObjectName(QStringLiteral("cboPlaySounds"));
    c.cboPlaySounds->setGeometry(728, 400, 81, 21);
    c.cboPlaySounds->setFont(constants::listFont());
    QPalette comboPalette = c.cboPlaySounds->palette();
    // The list is black with white text in every role a style may read for its background or its
    // text.
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
        comboPalette.setColor(role, QColor(0, 0, 0));
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        comboPalette.setColor(role, QColor(255, 255, 255));
    c.cboPlaySounds->setPalette(comboPalette);

    // Marks and banner lie over the cards.
    for (cPictureBox* mark : c.picHold)
        mark->raise();
    // raise puts the marks and the banner above the sibling cards they overlap.
    c.hand1Results->raise();
    return c;
}

void cTableLayout::setTabOrder(const cTableControls& c)
{
    // Each selector is found by its game code, so the tab order follows the order listed below,
    // not the order of kGames.
    auto selector = [&c](std::int32_t code) { return static_cast<QWidget*>(c.selectors[constants::gameIndex(code)]); };
    // Tab goes through the cards in the order 0, 1, 3, 4, 2.
    std::vector<QWidget*> order{c.hand1[0], c.hand1[1], c.hand1[3],  c.hand1[4], c.hand1[2],  c.cmdMaxBet,
                                c.cmdDeal,  c.cmdBetOne, c.cmdCashOut, c.cmdTest, c.hand1Results};
    for (cPictureBox* mark : c.picHold)
        order.push_back(mark);
    for (QWidget* w : std::initializer_list<QWidget*>{
             c.cmdAbout, c.cmdReset, c.picPayTable, c.cmdSpeed, c.cmdTest3, c.cboPlaySounds,
             selector(constants::kJokerPoker), selector(constants::kDoubleJokerPoker),
             selector(constants::kJacksOrBetter), selector(constants::kBonusPoker),
             selector(constants::kDoubleBonusPoker), selector(constants::kTensOrBetter),
             selector(constants::kDeucesAndJoker), selector(constants::kDeucesWild), c.lblLastWin, c.lblBet,
             c.lblCredits})
        order.push_back(w);
    for (cPictureBox* hold : c.cmdHold)
        order.push_back(hold);
    // Each pair is chained, so every widget follows the one before it in order.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

QRect cTableLayout::reserveTopBand(QWidget& window, int band, int height)
{
    // A negative height counts as 0. delta is the change from the current band: going from 0 to 40
    // moves every child down 40, and going back to 0 moves them up 40.
    height = std::max(0, height);
    const int delta = height - band;
    if (delta != 0) {
        for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Children that are windows of their own (dialogs parented to the window) keep their
            // position.
            if (!child->isWindow())
                child->move(child->pos() + QPoint(0, delta));
        }
        window.setFixedSize(kWindowSize + QSize(0, height));
        window.update();
    }
    // The band's rectangle is returned even when nothing moved.
    return {0, 0, window.width(), height};
}

QRect cTableLayout::area(cTableArea area)
{
    switch (area) {
    case cTableArea::TitleLine: return {280, 13, 312, 21};
    case cTableArea::BesideTitle: return {496, 36, 97, 25};
    case cTableArea::CommandGap: return {262, 416, 49, 25};
    case cTableArea::SwitchLine: return {24, 446, 153, 18};
    case cTableArea::NoteLine: return {32, 364, 556, 16};
    case cTableArea::UnderBesideTitle: return {496, 66, 97, 25};
    case cTableArea::UnderPayTable: return {650, 364, 118, 24};
    case cTableArea::HandsChoice: return {472, 444, 73, 20};
    case cTableArea::DoubleUpSwitch: return {316, 446, 151, 18};
    case cTableArea::BesideBet: return {316, 398, 266, 16};
    case cTableArea::UnderSpeed: return {184, 444, 62, 20};
    case cTableArea::UnderHint: return {249, 444, 62, 20};
    }
    // Reached only by a value outside the enumerators listed, which gets an empty rectangle.
    return {};
}

QRect cTableLayout::aboveCard(int position)
{
    // Same x and width as the hold buttons (50 + 110i, 56), between the selectors' bottom at 160
    // and the cards' top at 184.
    return {50 + 110 * position, 163, 56, 18};
}
