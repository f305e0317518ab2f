/*
 * Draws a pay-table picture: a gold-framed blue board, the title sized to fit, the bet caption, a
 * gold rule, then one striped line per hand with its amount right-aligned. Every picture shares
 * one height, and that height is checked first, so a table too long even for the tightest line
 * spacing throws before anything is drawn.
 */
#include "drawing/cPayTableArtist.h"

#include "drawing/Canvas.h"
#include "drawing/cArtText.h"

#include <QLinearGradient>
#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

const QColor kFelt(0, 76, 7);
constexpr int kHeader = 52;   // title and bet
constexpr int kLine = 21;     // a line of the designed games' tables: the picture's height follows from it
constexpr int kTightest = 17; // the least a line may have: a game family's longer table, drawn at run time
constexpr int kFooter = 8;
constexpr qreal kMargin = 9;

}  // namespace

int cPayTableArtist::height()
{
    // Sized for the longest table at 21 per line: 10 lines give 52 + 210 + 8 = 270; the result
    // never exceeds 309.
    return std::min<int>(kMaxHeight, kHeader + kLine * int(drawing::maxPayTableLines()) + kFooter);
}

QImage cPayTableArtist::picture(const drawing::PayTableContent& content, qreal scale)
{
    const int h = height();
    // Lines may shrink to 17: at height 270, 12 lines need 52 + 204 + 8 = 264 and fit, while 13
    // need 281 and throw.
    if (kHeader + kTightest * int(content.lines.size()) + kFooter > h)
        throw std::runtime_error("pay table of " + content.title + " does not fit its picture");

    QImage image = drawing::canvas({kWidth, h}, scale, kFelt);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // A deep blue board in a gold frame.
    const QRectF board(1, 1, kWidth - 2, h - 2);
    p.setPen(QPen(QColor(70, 40, 0), 1));
    QLinearGradient frame(board.topLeft(), board.bottomRight());
    frame.setColorAt(0, QColor(255, 230, 120));
    frame.setColorAt(1, QColor(190, 125, 10));
    p.setBrush(frame);
    p.drawRoundedRect(board, 8, 8);
    const QRectF inner = board.adjusted(3, 3, -3, -3);
    QLinearGradient blue(inner.topLeft(), inner.bottomLeft());
    blue.setColorAt(0, QColor(10, 20, 120));
    blue.setColorAt(1, QColor(0, 5, 70));
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawRoundedRect(inner, 6, 6);

    const QString title = QString::fromStdString(content.title).toUpper();
    // The title's box is the inner board, 193 wide, less both margins: 175.
    const qreal titleSize = cArtText::fittingSize(title, cArtText::Face::SansBold, 16, inner.width() - 2 * kMargin);
    cArtText::draw(p, cArtText::centred(title, cArtText::font(cArtText::Face::SansBold, titleSize),
                                        QRectF(inner.left(), inner.top() + 3, inner.width(), 22)),
                   QColor(255, 215, 50), QPen(QColor(0, 0, 0), 1.5), QPointF(1, 1));
    cArtText::draw(p, cArtText::centred(QString::fromStdString(content.betCaption),
                                        cArtText::font(cArtText::Face::CondensedBold, 12),
                                        QRectF(inner.left(), inner.top() + 24, inner.width(), 16)),
                   QColor(235, 235, 255));
    p.setPen(QPen(QColor(255, 215, 50), 1));
    p.drawLine(QPointF(inner.left() + 6, kHeader - 5.5), QPointF(inner.right() - 6, kHeader - 5.5));

    // The amounts keep a column of their own on the right; a hand's name that
    // is too wide for the rest is narrowed a little, never cut. One size for
    // every line: the largest at which no name is narrowed below 80 %.
    const QFont amountFont = cArtText::font(cArtText::Face::SansBold, 13);
    // The amount column is as wide as the widest amount at 13 pixels.
    qreal amountRoom = 0;
    for (const drawing::PayTableLine& line : content.lines)
        amountRoom = std::max(amountRoom, QFontMetricsF(amountFont).horizontalAdvance(QString::number(line.amount)));
    // Names get what is left after the two margins, the amount column and an 8-pixel gap.
    const qreal nameRoom = inner.width() - 2 * kMargin - amountRoom - 8;
    qreal size = 13;
    auto widest = [&](qreal pixels) {
        qreal w = 0;
        for (const drawing::PayTableLine& line : content.lines)
            w = std::max(w, cArtText::path(QString::fromStdString(line.handName),
                                           cArtText::font(cArtText::Face::CondensedBold, pixels)).boundingRect().right());
        return w;
    };
    // Shrinks from 13 toward 9 until the widest name fits when narrowed to 80 %; at 9 it stops
    // regardless.
    while (size > 9 && widest(size) * 0.8 > nameRoom)
        size -= 1;
    const QFont nameFont = cArtText::font(cArtText::Face::CondensedBold, size);

    // Lines share the space between header and footer, at most 25 each: a height of 270 with 10
    // lines gives 21.
    const qreal lineHeight = std::min<qreal>(25, qreal(h - kHeader - kFooter) / qreal(content.lines.size()));
    // The ink height of "H" in the amount font serves as the cap height.
    const qreal capHeight = cArtText::path(QStringLiteral("H"), amountFont).boundingRect().height();
    for (std::size_t i = 0; i < content.lines.size(); ++i) {
        const qreal top = kHeader + qreal(i) * lineHeight;
        if (i % 2 == 1) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 22));
            p.drawRect(QRectF(inner.left() + 2, top, inner.width() - 4, lineHeight));
        }
        // Centres the cap height within the line and rounds the baseline to a whole layout pixel.
        const qreal baseline = std::round(top + (lineHeight + capHeight) / 2);
        const drawing::PayTableLine& line = content.lines[i];
        QPainterPath name = cArtText::path(QString::fromStdString(line.handName), nameFont);
        // Measured from x 0 to the ink's right edge, so the left bearing counts toward the width.
        const qreal width = name.boundingRect().right();
        if (width > nameRoom)
            name = QTransform::fromScale(nameRoom / width, 1).map(name);
        name.translate(inner.left() + kMargin, baseline);
        cArtText::draw(p, name, QColor(255, 230, 90), Qt::NoPen, QPointF(1, 1), QColor(0, 0, 0, 200));
        // Amounts end at the right margin by their advance, so their digits line up in a column.
        cArtText::draw(p, cArtText::rightAt(QString::number(line.amount), amountFont, inner.right() - kMargin, baseline),
                       QColor(255, 255, 255), Qt::NoPen, QPointF(1, 1), QColor(0, 0, 0, 200));
    }
    return image;
}
