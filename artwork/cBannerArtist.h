#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>

// Draws the result banner of a winning hand: the hand's name in large gold
// letters on a red plaque with stars, shown over the middle of the cards.
class cBannerArtist {
public:
    static constexpr int kWidth = 329;
    static constexpr int kHeight = 57;

    static QImage banner(const QString& handName, int scale = 1);

private:
    // The name's outline centred in box at the largest size that fits; size
    // receives that size.
    static QPainterPath layoutName(const QString& name, const QRectF& box, qreal& size);
};
