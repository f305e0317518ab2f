#pragma once

#include "multihand/cDoubleUp.h"

#include <QDialog>

#include <array>
#include <cstdint>

class QLabel;
class QPushButton;

// The double-up, over the table after a winning hand or deal: take the win,
// or double it. It says first what was won, since it may lie over the
// table's result. A round shows the dealer's card face up and four cards
// face down; the player picks one (a click, or keys 1 to 4): higher doubles
// the stake, equal returns it, lower loses it. Then the other three are
// turned over too, faded beside the picked one, to show what they were. At
// most five rounds, from a plain 52-card deck each, aces high.
class frmDoubleUp : public QDialog {
    Q_OBJECT
public:
    // won says what the win came from ("Won: Full House, 45 credits.");
    // empty for no line.
    frmDoubleUp(std::int32_t win, QWidget* parent = nullptr, const QString& won = {});

    const cDoubleUp& doubleUp() const { return m_doubleUp; }
    // What the player ends with; 0 once a round is lost.
    std::int32_t result() const;

    void doubleStake();        // Double: a new round
    void pick(int place);      // 0..3, while a round is on show
    void takeStake();          // Take: the stake as it stands

    // The picture file of a card of the double-up's plain deck.
    static QString pictureName(std::int16_t position);

    // The card at place 0..3 as it shows: face down during a round and
    // before the first, face up once the round is settled.
    bool faceUp(int place) const;
    QLabel* card(int place) const { return m_cards[static_cast<std::size_t>(place) + 1]; }
    QString wonText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;  // Esc or the close box take the stake

private:
    void showState();
    QImage picture(const QString& name) const;

    cDoubleUp m_doubleUp;
    std::array<QLabel*, 5> m_cards{};  // the dealer's card, then the four to pick from
    QLabel* lblWon = nullptr;
    QLabel* lblStake = nullptr;
    QLabel* lblOutcome = nullptr;
    QPushButton* cmdDouble = nullptr;
    QPushButton* cmdTake = nullptr;
};
