#pragma once

#include "multihand/cDoubleUp.h"

#include <QDialog>

#include <array>
#include <cstdint>

class QLabel;
class QPushButton;

// The double-up, over the table after a winning hand or deal: take the win,
// or double it. A round shows the dealer's card face up and four cards face
// down; the player picks one (a click, or keys 1 to 4): higher doubles the
// stake, equal returns it, lower loses it. At most five rounds, from a plain
// 52-card deck each, aces high.
class frmDoubleUp : public QDialog {
    Q_OBJECT
public:
    frmDoubleUp(std::int32_t win, QWidget* parent = nullptr);

    const cDoubleUp& doubleUp() const { return m_doubleUp; }
    // What the player ends with; 0 once a round is lost.
    std::int32_t result() const;

    void doubleStake();        // Double: a new round
    void pick(int place);      // 0..3, while a round is on show
    void takeStake();          // Take: the stake as it stands

    // The picture file of a card of the double-up's plain deck.
    static QString pictureName(std::int16_t position);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;  // Esc or the close box take the stake

private:
    void showState();
    QImage picture(const QString& name) const;

    cDoubleUp m_doubleUp;
    std::array<QLabel*, 5> m_cards{};  // the dealer's card, then the four to pick from
    QLabel* lblStake = nullptr;
    QLabel* lblOutcome = nullptr;
    QPushButton* cmdDouble = nullptr;
    QPushButton* cmdTake = nullptr;
};
