/*
 * Paints a history row's deal as five scaled card pictures, bright and marked by a gold bar where
 * held, faded where not. The cell gives the card names under kCardsRole and the hold text under
 * kHoldRole. paint falls back to the default painting unless there are exactly five names.
 * Pictures come from cardPicture, which caches each scaled image by name in the mutable m_pictures
 * so that the const paint can fill it.
 */
#include "history/cHoldPicturesDelegate.h"

#include <QPainter>

QImage cHoldPicturesDelegate::cardPicture(const QString& name) const
{
    // Once a name has been seen, its picture comes from the cache, a drawn placeholder included,
    // so a missing file is not looked for again.
    if (const auto it = m_pictures.constFind(name); it != m_pictures.constEnd())
        return *it;
    QImage picture(QStringLiteral("Cards/") + name + QStringLiteral(".gif"));
    if (picture.isNull()) {
        // The placeholder is drawn at twice the card size so that it is smoothed by the same
        // scaling as a real picture.
        picture = QImage(kCardWidth * 2, kCardHeight * 2, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        QPainter p(&picture);
        p.setPen(Qt::black);
        p.drawRect(picture.rect().adjusted(0, 0, -1, -1));
        p.drawText(picture.rect(), Qt::AlignCenter, name);
    }
    // Every picture ends up at 36×53 whatever its own proportions.
    picture = picture.scaled(kCardWidth, kCardHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_pictures.insert(name, picture);
    return picture;
}

void cHoldPicturesDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    const QStringList cards = index.data(kCardsRole).toStringList();
    const QString hold = index.data(kHoldRole).toString();
    if (cards.size() != 5) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    painter->save();
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, option.palette.highlight());
    const int gap = 3;
    // The row is 5·36 + 4·3 = 192 pixels wide and is centred in the cell.
    const int width = 5 * kCardWidth + 4 * gap;
    int x = option.rect.x() + (option.rect.width() - width) / 2;
    // Keeps 6 pixels above the cards for the bar drawn at y − 5. In a 67-pixel cell: (67 − 53 −
    // 6)/2 + 6 = 10.
    const int y = option.rect.y() + (option.rect.height() - kCardHeight - 6) / 2 + 6;
    for (int i = 0; i < 5; ++i) {
        // Hold text that is not exactly five characters leaves every card faded.
        const bool held = hold.size() == 5 && hold[i] == QLatin1Char('1');
        painter->setOpacity(held ? 1.0 : 0.35);
        painter->drawImage(QPoint(x, y), cardPicture(cards[i]));
        painter->setOpacity(1.0);
        if (held)
            painter->fillRect(QRect(x, y - 5, kCardWidth, 3), QColor(240, 190, 40));
        x += kCardWidth + gap;
    }
    painter->restore();
}

QSize cHoldPicturesDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // Adds 12 pixels of margin to the 192-pixel row (204 wide) and 14 to the card height (67
    // tall).
    return {5 * kCardWidth + 4 * 3 + 12, kCardHeight + 14};
}
