#pragma once

#include "snapshots/cTableSnapshot.h"
#include "windows/cTableControls.h"

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

// What the play table tells assistive technology, kept up to date as the
// table changes: the cards ("Card 2, ace of spades, held", "Card 2, face
// down") with a press action that holds them, the hold buttons ("Hold card
// 2"), the game selectors ("Jacks or Better, selected"), the bet, last win
// and balance with their captions ("Balance 100 credits"), the result banner
// ("Full House, 45 credits") and the pay table with its rows as a text
// alternative. Changes of the balance and the result are announced as value
// changes. The debug buttons are hidden from assistive technology.
//
// It describes the table's controls as the table hands them over, and reads
// what they show from the table's snapshot of its state of play, never from
// a picture or a label's text. It reads the table again whenever a card is
// shown, a held mark or the banner comes or goes, and a command has been
// handled; the table calls refresh() after its own news.
class cTableAccess : public QObject {
    Q_OBJECT
public:
    using Snapshot = std::function<cTableSnapshot()>;

    // shown tells what the table shows at the moment it is called.
    cTableAccess(QWidget* table, const cTableControls& controls, Snapshot shown);

    // The name a card box has for position (0..4).
    QString cardText(int position) const;

public slots:
    // Reads the whole table again.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QString cardText(const cTableSnapshot& shown, int position);
    void describeCard(const cTableSnapshot& shown, int position);
    void describeSelectors(const cTableSnapshot& shown);
    void describeCounters(const cTableSnapshot& shown);
    void describeResult(const cTableSnapshot& shown);
    void describePayTable(const cTableSnapshot& shown);

    cTableControls m_controls;
    Snapshot m_shown;
};
