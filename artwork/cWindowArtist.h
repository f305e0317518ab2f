#pragma once

#include <QImage>

class cCardArtist;

// Draws the pictures of the windows' own design: the main window's table,
// the HOLD marker, the window icons and the About box's logo.
class cWindowArtist {
public:
    explicit cWindowArtist(const cCardArtist& cards) : m_cards(cards) {}

    // Sizes in the window's layout pixels; each picture holds scale times
    // as many pixels across and down.
    static QImage background(int scale = 1);  // 833 x 466
    static QImage holdMarker(int scale = 1);  // 82 x 30
    QImage icon(int size) const;              // the main window's icon, size x size pixels
    static QImage aboutIcon(int scale = 1);   // 48 x 48
    QImage aboutLogo(int scale = 1) const;    // 177 x 193

private:
    const cCardArtist& m_cards;
};
