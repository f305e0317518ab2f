#pragma once

#include <QHash>
#include <QImage>
#include <QStyledItemDelegate>

// Paints a deal as five small card pictures (Cards/<name>.gif), the held
// cards bright under a gold bar, the others faded. The cell carries the
// five picture names in kCardsRole and the holds ("10110") in kHoldRole.
class cHoldPicturesDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kCardsRole = Qt::UserRole + 1;
    static constexpr int kHoldRole = Qt::UserRole + 2;
    static constexpr int kCardWidth = 36;
    static constexpr int kCardHeight = 53;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The small picture of a card; a plain card with its name when the file is missing.
    QImage cardPicture(const QString& name) const;

private:
    mutable QHash<QString, QImage> m_pictures;
};
