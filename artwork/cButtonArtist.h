#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>


// Draws the game selectors and the hold buttons: raised buttons with a
// bevel, and their pressed looks sunk in.
class cButtonArtist {
public:
    static constexpr int kSelectorWidth = 65;
    static constexpr int kSelectorHeight = 48;
    static constexpr int kHoldWidth = 56;
    static constexpr int kHoldHeight = 32;

    enum class State { Up, Down, Disabled };

    // A selector naming gameName in capitals, on a face of the given colour.
    // Both are drawn at scale times their box's size in pixels.
    static QImage selector(const QString& gameName, const QColor& face, State state, int scale = 1);

    static QImage holdButton(State state, int scale = 1);

    // The game's name broken into lines that fit the selector's face.
    static QList<QString> selectorLines(const QString& gameName, qreal pixelSize);

private:
    // lit: the pressed face glows instead of darkening (a chosen selector).
    static QImage bevelled(QSize size, const QColor& face, const QColor& surround, State state, int scale,
                           bool lit = false);
};
