#pragma once

#include "table/cHandSnapshot.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>

class QLabel;
class QWidget;
class cCardManager;
class cPictureBox;

// What the play table tells assistive technology, kept up to date as the
// table changes: the cards ("Card 2, ace of spades, held", "Card 2, face
// down") with a press action that holds them, the hold buttons ("Hold card
// 2"), the game selectors ("Jacks or Better, selected"), the bet, last win
// and balance with their captions ("Balance 100 credits"), the result banner
// ("Full House, 45 credits") and the pay table with its rows as a text
// alternative. Changes of the balance and the result are announced as value
// changes. The debug buttons are hidden from assistive technology.
//
// It finds the table's controls by their object names and watches them (the
// pictures the cards show, the held marks, the banner, the commands the
// player gives); the table's own signals tell it the result of each hand.
class cTableAccess : public QObject {
    Q_OBJECT
public:
    // cards is the table's card-picture cache (null when the start-up
    // stopped before it): a card is named after the picture it shows.
    cTableAccess(QWidget* table, const cCardManager* cards);

    // The name a card box has for position (0..4).
    QString cardText(int position) const;

public slots:
    // A settled hand: its result names the banner.
    void handSettled(const cHandSnapshot& hand);
    // Reads the whole table again.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void describeCard(int position);
    void describeSelectors();
    void describeCounters();
    void describeResult();
    void describePayTable();
    // The number a label shows, or nothing for a dash or a blank.
    static QVariant shownNumber(const QLabel* label);

    QWidget* m_table;
    const cCardManager* m_cards;
    std::array<cPictureBox*, 5> m_hand{};
    std::array<cPictureBox*, 5> m_holdMarks{};
    std::array<cPictureBox*, 5> m_holdButtons{};
    std::array<cPictureBox*, 8> m_selectors{};
    cPictureBox* m_result = nullptr;
    cPictureBox* m_payTable = nullptr;
    QLabel* m_bet = nullptr;
    QLabel* m_lastWin = nullptr;
    QLabel* m_credits = nullptr;
    std::string m_resultName;
    std::int16_t m_resultWin = 0;
};
