#pragma once

#include <QImage>

class cCardArtist;

// Draws the pictures of the windows' own design: the main window's table,
// the HOLD marker, the window icons and the About box's logo.
class cWindowArtist {
public:
    explicit cWindowArtist(const cCardArtist& cards) : m_cards(cards) {}

    static QImage background();   // 833 x 466
    static QImage holdMarker();   // 82 x 30
    QImage icon(int size) const;  // the main window's icon, size x size
    static QImage aboutIcon();    // 48 x 48
    QImage aboutLogo() const;     // 177 x 193

private:
    const cCardArtist& m_cards;
};
