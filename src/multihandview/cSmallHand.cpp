/*
 * Draws one small hand as five card pictures in a row, with a result line beneath them. Each show
 * method stores its new state and then calls describe() before painting. That order keeps the
 * accessible name in step with what is drawn.
 */
#include "multihandview/cSmallHand.h"

#include <QPainter>

cSmallHand::cSmallHand(int number, QWidget* parent) : QWidget(parent), m_number(number)
{
    setObjectName(QStringLiteral("smallHand_%1").arg(number));
    setFixedSize(kSize);
    setFocusPolicy(Qt::NoFocus);
    // The hand has a name from the start, for example "Hand 3, face down" for number 3.
    describe();
}

QFont cSmallHand::lineFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    font.setBold(true);
    return font;
}

void cSmallHand::showCards(const std::array<QImage, 5>& pictures, const QString& cardWords)
{
    m_pictures = pictures;
    m_cardWords = cardWords;
    describe();
    // repaint() paints at once, while showFaceDown only schedules a paint with update().
    repaint();
}

void cSmallHand::showFaceDown(const QImage& back)
{
    // Every place gets the back picture. Clearing the card words makes describe() say face down,
    // and clearing the result hides the line in paintEvent.
    m_pictures.fill(back);
    m_cardWords.clear();
    m_result.clear();
    describe();
    update();
}

void cSmallHand::showResult(const QString& line)
{
    m_result = line;
    describe();
    repaint();
}

void cSmallHand::describe()
{
    QString name = QStringLiteral("Hand %1").arg(m_number);
    // Empty card words are announced as face down, so showCards with an empty cardWords is also
    // read out as face down.
    name += m_cardWords.isEmpty() ? QStringLiteral(", face down") : QStringLiteral(": ") + m_cardWords;
    if (!m_result.isEmpty())
        name += QStringLiteral(". ") + m_result;
    setAccessibleName(name);
}

void cSmallHand::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < 5; ++i) {
        const QImage& picture = m_pictures[static_cast<std::size_t>(i)];
        // A null picture leaves its place blank instead of drawing anything.
        if (!picture.isNull())
            painter.drawImage(QRect(i * (kCardWidth + kCardGap), 0, kCardWidth, kCardHeight), picture);
    }
    if (!m_result.isEmpty()) {
        painter.setFont(lineFont());
        painter.setPen(QColor(255, 230, 150));
        // The line starts 2 pixels under the cards and spans the widget's full width, which
        // matches the height kSize adds for it.
        painter.drawText(QRect(0, kCardHeight + 2, width(), kLineHeight), Qt::AlignHCenter | Qt::AlignVCenter,
                         m_result);
    }
}
