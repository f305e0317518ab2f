#pragma once

#include "multihandview/cSmallHand.h"

#include <QWidget>

#include <vector>

// The hands of a deal beyond the main one, in rows of up to three above the
// table: two hands for a three-hand deal, four for five, nine for ten.
class cOtherHandsView : public QWidget {
    Q_OBJECT
public:
    explicit cOtherHandsView(QWidget* parent = nullptr);

    // The height of the band every multi-hand mode uses, so that the window
    // has one larger size whatever the count.
    static int bandHeight();

    // Lays out hands - 1 small hands (none for one hand).
    void setHands(int hands);
    int count() const { return static_cast<int>(m_hands.size()); }
    // Hand i of the view is the deal's hand i + 2.
    cSmallHand* hand(int i) const { return m_hands[static_cast<std::size_t>(i)]; }

private:
    std::vector<cSmallHand*> m_hands;
};
