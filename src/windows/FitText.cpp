/*
 * Shrinks label fonts in half-point steps until their text fits the label's width less two pixels,
 * either for one label or for a group that must keep one shared font. It also builds fonts with a
 * style hint, so that a family missing on the system falls back to a face of the same kind.
 */
#include "windows/FitText.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QList>

namespace constants {

void fitLabelFont(QLabel* label)
{
    QFont font = label->font();
    // Two pixels of the width are kept free, so a label 100 pixels wide must take its text in 98.
    const int room = label->width() - 2;
    // From 9 points the sizes tried are 8.5, 8, and so on, stopping once the text fits or the size
    // is no longer above 6; at the floor the text may still overflow.
    while (font.pointSizeF() > 6.0 && QFontMetrics(font).horizontalAdvance(label->text()) > room)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
}

void fitLabelsTogether(const QList<QLabel*>& labels)
{
    if (labels.isEmpty())
        return;
    QFont font = labels.front()->font();
    // Each candidate font is measured against every label's own width, so the loop below stops at
    // the largest size that fits the widest text relative to its box.
    auto allFit = [&labels](const QFont& candidate) {
        const QFontMetrics metrics(candidate);
        for (const QLabel* label : labels) {
            if (metrics.horizontalAdvance(label->text()) > label->width() - 2)
                return false;
        }
        return true;
    };
    while (font.pointSizeF() > 6.0 && !allFit(font))
        font.setPointSizeF(font.pointSizeF() - 0.5);
    for (QLabel* label : labels)
        label->setFont(font);
}

QFont makeFont(const QString& family, int pointSize, bool bold, bool underline)
{
    QFont font(family, pointSize, bold ? QFont::Bold : QFont::Normal);
    font.setUnderline(underline);
    // A family with "Serif" in its name but no "Sans" hints serif; one named like "X Sans" or "X
    // Sans Serif" hints sans-serif.
    font.setStyleHint(family.contains(QLatin1String("Serif")) && !family.contains(QLatin1String("Sans"))
                          ? QFont::Serif
                          : QFont::SansSerif);
    return font;
}

}  // namespace constants
