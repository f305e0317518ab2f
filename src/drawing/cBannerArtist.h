#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>

// Draws the result banner of a winning hand: the hand's name in large gold
// letters on a red plaque with stars, shown over the middle of the cards.
// The artwork draws one for every designed hand name at build time; the
// game draws the others (a game family's hands) at run time
// (drawing::resultBanner).
class cBannerArtist {
public:
    static constexpr int kWidth = 329;
    static constexpr int kHeight = 57;

    // Drawn at scale pixels per layout pixel (1, 2, or a fractional ratio).
    static QImage banner(const QString& handName, qreal scale = 1);

private:
    // The name's outline centred in box at the largest size that fits; size
    // receives that size.
    static QPainterPath layoutName(const QString& name, const QRectF& box, qreal& size);
};
