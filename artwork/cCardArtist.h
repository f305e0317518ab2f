#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QSvgRenderer>

class cCard;

// Draws the card pictures from an SVG card deck: the natural cards, the two
// jokers, the wild deuces (the natural deuce with a WILD mark) and the back.
class cCardArtist {
public:
    static constexpr int kWidth = 93;
    static constexpr int kHeight = 136;

    // Throws std::runtime_error when the deck cannot be read or lacks a card.
    explicit cCardArtist(const QString& deckFile);

    // Drawn at scale times the box's size in pixels (see drawing::canvas).
    QImage face(const cCard& card, int scale = 1) const;
    QImage back(int scale = 1) const;

    // The same pictures at the size of the smaller hands a deal on several
    // hands shows: the full drawing reduced with smoothing, so a wild deuce
    // keeps its mark.
    static constexpr int kSmallWidth = 46;
    static constexpr int kSmallHeight = 68;
    QImage smallFace(const cCard& card, int scale = 1) const;
    QImage smallBack(int scale = 1) const;

    // A card drawn at any size (the window's logo and icons use them).
    QImage element(const QString& id, QSize size, const QColor& surround, int scale = 1) const;

    // The SVG element that holds a card's face: "spade_1", "heart_king",
    // "joker_red" ...
    static QString elementId(const cCard& card);

private:
    void drawWildMark(QImage& image) const;

    mutable QSvgRenderer m_deck;
};
