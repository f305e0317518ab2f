#pragma once

#include "payouts/cPayTable.h"

#include <QImage>

#include <cstdint>
#include <string>

// Pay-table pictures drawn while the game runs, for tables that have no
// generated pictures (a variant, a player's own table), by the same drawing
// code that draws the generated ones at build time: same board, lettering,
// size and layout.
namespace drawing {

// The picture of a pay table at a bet of 1..5: the title in capitals on top
// (the game's name; a variant's name may be part of it, "Jacks or Better
// 8/5": it is set smaller to fit), the bet caption, then one line per row of
// the table in its order with the row's pay per credit times the bet. The
// image is cPayTableArtist::kWidth x cPayTableArtist::height() layout pixels
// at pixelRatio pixels per layout pixel (1, 2, or a fractional ratio such as
// 1.5), with its device pixel ratio set to pixelRatio.
//
// Loads the DejaVu faces once (cArtText::loadInstalledFonts). Needs a
// QGuiApplication; draws into a QImage only, so it may run on any thread.
// Throws std::invalid_argument for a bet outside 1..5 or a ratio outside 1
// to 16, std::runtime_error for a table with more lines than the picture can
// hold (a game family's table of thirteen lines fits, its lines set closer).
QImage payTablePicture(const std::string& title, const cPayTable& table, std::int16_t bet, qreal pixelRatio);

}  // namespace drawing
