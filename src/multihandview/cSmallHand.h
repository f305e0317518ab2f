#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <array>

// One of the smaller hands of a deal played on several hands: five small
// cards side by side and one line under them saying what the hand made.
// What it shows it also gives screen readers as its name.
class cSmallHand : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCardWidth = 46;
    static constexpr int kCardHeight = 68;
    static constexpr int kCardGap = 3;
    static constexpr int kLineHeight = 15;
    static constexpr QSize kSize{5 * kCardWidth + 4 * kCardGap, kCardHeight + 2 + kLineHeight};

    // number is the hand's place in the deal, counting the main hand as 1.
    cSmallHand(int number, QWidget* parent = nullptr);

    int number() const { return m_number; }
    // Five pictures, shown at the widget's card size; null for face down.
    void showCards(const std::array<QImage, 5>& pictures, const QString& cardWords);
    void showFaceDown(const QImage& back);
    // The result line: the hand and its win, or empty before the draw.
    void showResult(const QString& line);
    const QString& resultLine() const { return m_result; }
    // The font of the result line: a text fits when it is no wider than the hand.
    static QFont lineFont();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void describe();

    int m_number;
    std::array<QImage, 5> m_pictures;
    QString m_cardWords;
    QString m_result;
};
