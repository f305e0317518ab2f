#pragma once

#include "drawing/PayTableContent.h"

#include <QImage>

// Draws a pay-table picture from its content: the game's name, the bet and
// one line per hand with the amount it pays.
class cPayTableArtist {
public:
    static constexpr int kWidth = 201;
    static constexpr int kMaxHeight = 309;

    // Every picture is as tall as the longest designed table needs, so that
    // the display keeps its size from game to game; a game family's longer
    // table sets its lines closer in the same height.
    static int height();

    // Drawn at scale pixels per layout pixel (1, 2, or a fractional ratio).
    static QImage picture(const drawing::PayTableContent& content, qreal scale = 1);
};
