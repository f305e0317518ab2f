/*
 * Builds the band of small hands that sits beside the main hand. setHands first drops any hands
 * from an earlier call. It then places one cSmallHand for each extra hand in a grid three columns
 * wide, filling from the bottom row up and centring a shorter last row. The band's size always
 * comes from the full three-by-three grid, so the widget does not change size with the hand count.
 */
#include "multihandview/cOtherHandsView.h"

#include <QAccessible>

namespace {

constexpr int kColumns = 3;
constexpr int kRows = 3;
constexpr int kColumnGap = 36;
constexpr int kRowGap = 8;
constexpr int kMargin = 10;

}  // namespace

cOtherHandsView::cOtherHandsView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("otherHands"));
    setAccessibleName(QStringLiteral("Other hands"));
}

int cOtherHandsView::bandHeight()
{
    return 2 * kMargin + kRows * cSmallHand::kSize.height() + (kRows - 1) * kRowGap;
}

void cOtherHandsView::setHands(int hands)
{
    // Old hands go through deleteLater, so they disappear once control returns to the event loop
    // rather than during this call.
    for (cSmallHand* hand : m_hands)
        hand->deleteLater();
    m_hands.clear();
    // Example: five hands give four others, and rowsUsed = (4 + 2) / 3 = 2, so top skips the first
    // of the three rows. Zero or one hand gives no others and an empty band.
    const int others = hands > 1 ? hands - 1 : 0;
    // Full rows of three; a shorter last row is centred.
    const int rowWidth = kColumns * cSmallHand::kSize.width() + (kColumns - 1) * kColumnGap;
    // The rows sit at the foot of the band, next to the main hand.
    const int rowsUsed = (others + kColumns - 1) / kColumns;
    const int top = kMargin + (kRows - rowsUsed) * (cSmallHand::kSize.height() + kRowGap);
    for (int i = 0; i < others; ++i) {
        const int row = i / kColumns;
        // With four others, row 1 holds min(3, 4 - 3) = 1 hand. Its width is then a single hand,
        // and (rowWidth - width) / 2 centres it under the full row above.
        const int inRow = std::min(kColumns, others - row * kColumns);
        const int column = i % kColumns;
        const int width = inRow * cSmallHand::kSize.width() + (inRow - 1) * kColumnGap;
        const int left = (rowWidth - width) / 2 + column * (cSmallHand::kSize.width() + kColumnGap);
        // The main hand is 1, so view index 0 is the deal's hand 2.
        auto* hand = new cSmallHand(i + 2, this);
        hand->move(left, top + row * (cSmallHand::kSize.height() + kRowGap));
        hand->show();
        m_hands.push_back(hand);
    }
    // The width is always a full row of three and the height is always bandHeight(), even for no
    // hands.
    setFixedSize(rowWidth, bandHeight());
}
