/*
 * Keeps the play table's accessible names, states and values in step with a snapshot that the
 * table supplies through a callback. The constructor assigns roles, hides the debug buttons and
 * wires signals and event filters. Each describe step reads one part of a snapshot and writes it
 * through the accessibility setters. refresh takes one snapshot and runs every describe step. A
 * changed card picture, a held mark shown or hidden, or the result banner shown or hidden updates
 * only its own part. The event filter only listens and never consumes an event.
 */
#include "access/cTableAccess.h"

#include "access/Accessibility.h"
#include "access/CardNames.h"
#include "evaluation/GameCatalogue.h"
#include "payouts/PayTables.h"
#include "windows/cPictureBox.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

namespace {

// Built from a pointer and a length, so the view need not be null-terminated.
QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

cTableAccess::cTableAccess(QWidget* table, const cTableControls& controls, Snapshot shown)
    : QObject(table), m_controls(controls), m_shown(std::move(shown))
{
    // Runs before any widget below is given a role or name, so that each control is described by
    // the game's own interfaces.
    accessibility::installFactory();
    const cTableControls& c = m_controls;

    // The debug buttons: never seen by the player, so never by assistive
    // technology either, and out of the focus chain.
    accessibility::hideFromAssistiveTechnology(c.cmdTest);
    accessibility::hideFromAssistiveTechnology(c.cmdTest3);

    // Five card positions, each with a card box, a held mark and a hold button at the same index.
    for (int i = 0; i < 5; ++i) {
        const auto at = static_cast<std::size_t>(i);
        accessibility::setRole(c.hand1[at], QAccessible::Button);
        accessibility::setChecked(c.hand1[at], false);
        // A card shown is also the moment a bet has been staked.
        connect(c.hand1[at], &cPictureBox::pictureChanged, this, [this, i] {
            const cTableSnapshot now = m_shown();
            describeCard(now, i);
            describeCounters(now);
        });
        accessibility::setName(c.picHold[at], QStringLiteral("Held"));
        // Showing or hiding this mark rereads its card, so the card's held text and checked state
        // follow the mark.
        c.picHold[at]->installEventFilter(this);
        accessibility::setRole(c.cmdHold[at], QAccessible::Button);
        accessibility::setName(c.cmdHold[at], QStringLiteral("Hold card %1").arg(i + 1));
    }
    for (cPictureBox* selector : c.selectors)
        accessibility::setRole(selector, QAccessible::Button);
    accessibility::setRole(c.hand1Results, QAccessible::StaticText);
    // Showing or hiding the banner rereads the result text and value.
    c.hand1Results->installEventFilter(this);
    accessibility::setRole(c.picPayTable, QAccessible::Graphic);
    for (QLabel* label : {c.lblBet, c.lblLastWin, c.lblCredits})
        accessibility::setRole(label, QAccessible::StaticText);

    // Whatever the player does may change the numbers, the pay table and the
    // current game; read them again once the table has handled it (these
    // connections come after the table's own).
    for (QPushButton* button : c.commands())
        connect(button, &QAbstractButton::clicked, this, &cTableAccess::refresh);
    for (cPictureBox* selector : c.selectors)
        connect(selector, &cPictureBox::clicked, this, &cTableAccess::refresh);
    // Describes the whole table once at construction, so every control has a name before the first
    // click.
    refresh();
}

QString cTableAccess::cardText(int position) const
{
    return cardText(m_shown(), position);
}

QString cTableAccess::cardText(const cTableSnapshot& shown, int position)
{
    const auto at = static_cast<std::size_t>(position);
    // Positions count from zero and the spoken number is one higher: position 1 becomes "Card 2".
    QString text = QStringLiteral("Card %1").arg(position + 1);
    // An empty face reads as face down and gets no held suffix, even when its held mark is set.
    if (!shown.faces[at])
        return text + QStringLiteral(", face down");
    text += QStringLiteral(", ") + accessibility::cardName(*shown.faces[at]);
    if (shown.heldMarks[at])
        text += QStringLiteral(", held");
    return text;
}

void cTableAccess::describeCard(const cTableSnapshot& shown, int position)
{
    const auto at = static_cast<std::size_t>(position);
    accessibility::setName(m_controls.hand1[at], cardText(shown, position));
    accessibility::setChecked(m_controls.hand1[at], shown.heldMarks[at]);
}

void cTableAccess::describeSelectors(const cTableSnapshot& shown)
{
    // Selector g is named after catalogue game g, so the selectors must be in catalogue order and
    // there must be no more of them than there are games.
    for (std::size_t g = 0; g < m_controls.selectors.size(); ++g) {
        const constants::GameInfo& game = constants::kGames[g];
        const bool current = game.code == shown.gameCode;
        accessibility::setName(m_controls.selectors[g],
                               fromView(game.name) + (current ? QStringLiteral(", selected") : QString()));
    }
}

void cTableAccess::describeCounters(const cTableSnapshot& shown)
{
    struct Counter {
        QLabel* label;
        const char* caption;
        std::optional<std::int32_t> number;
    };
    // For example, credits of 100 gives the name "Balance 100 credits" and the value 100. No
    // number gives "Balance none" and an invalid value, which takes the value away.
    for (const Counter& counter : {Counter{m_controls.lblBet, "Bet", shown.bet},
                                   Counter{m_controls.lblLastWin, "Last win", shown.lastWin},
                                   Counter{m_controls.lblCredits, "Balance", shown.credits}}) {
        const QString text = counter.number ? accessibility::credits(*counter.number) : QStringLiteral("none");
        accessibility::setName(counter.label, QLatin1String(counter.caption) + QLatin1Char(' ') + text);
        accessibility::setValue(counter.label, counter.number ? QVariant(int{*counter.number}) : QVariant());
    }
}

void cTableAccess::describeResult(const cTableSnapshot& shown)
{
    // An empty result string means there is no outcome to report: the name says so and the value
    // is removed.
    if (shown.result.empty()) {
        accessibility::setName(m_controls.hand1Results, QStringLiteral("No result"));
        accessibility::setValue(m_controls.hand1Results, QVariant());
        return;
    }
    accessibility::setName(m_controls.hand1Results,
                           fromView(shown.result) + QStringLiteral(", ") + accessibility::credits(shown.resultWin));
    // The value is the win alone, so a change in the win is announced as a value change.
    accessibility::setValue(m_controls.hand1Results, int{shown.resultWin});
}

void cTableAccess::describePayTable(const cTableSnapshot& shown)
{
    cPictureBox* payTable = m_controls.picPayTable;
    // An unknown game code, or a game with no pay table, leaves only the generic name and keeps
    // whatever description was set before.
    const constants::GameInfo* game = constants::findGame(shown.gameCode);
    const constants::PayTable* table = game ? constants::findPayTable(game->code) : nullptr;
    if (table == nullptr) {
        accessibility::setName(payTable, QStringLiteral("Pay table"));
        return;
    }
    // The picture on show is the one for the bet, or for one credit before
    // the first bet; a table other than the designed one is named.
    const int shownBet = shown.bet >= 1 ? shown.bet : 1;
    // A family played at this game's selector is named by its own name.
    const QString gameName = shown.payTableGame != 0 ? fromView(constants::nameOfGame(shown.payTableGame))
                                                     : fromView(game->name);
    const QString title = shown.payTableName.empty()
                              ? gameName
                              : gameName + QLatin1Char(' ') + QString::fromStdString(shown.payTableName);
    accessibility::setName(payTable, QStringLiteral("Pay table, %1, bet %2").arg(title, accessibility::credits(shownBet)));
    QStringList rows;
    // Rows from the snapshot take precedence; an empty list falls back to the rows of the
    // catalogue table.
    const std::span<const constants::PayRow> shownRows =
        shown.payRows.empty() ? std::span<const constants::PayRow>(table->rows) : std::span<const constants::PayRow>(shown.payRows);
    for (const constants::PayRow& row : shownRows)
        rows << fromView(row.handName) + QStringLiteral(" pays ") + QString::number(int{row.perCredit} * shownBet);
    const QString description = rows.join(QStringLiteral("; "));
    // Compared first, so an unchanged description is not set again.
    if (payTable->accessibleDescription() != description)
        payTable->setAccessibleDescription(description);
}

void cTableAccess::refresh()
{
    const cTableSnapshot now = m_shown();
    for (int i = 0; i < 5; ++i)
        describeCard(now, i);
    describeSelectors(now);
    describeCounters(now);
    describeResult(now);
    describePayTable(now);
}

bool cTableAccess::eventFilter(QObject* watched, QEvent* event)
{
    // Only showing and hiding relative to the parent matter; other events pass without a snapshot
    // being read.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        if (watched == m_controls.hand1Results) {
            describeResult(m_shown());
        } else {
            for (int i = 0; i < 5; ++i) {
                if (watched == m_controls.picHold[static_cast<std::size_t>(i)])
                    describeCard(m_shown(), i);
            }
        }
    }
    // The base filter returns false, so the event still reaches the watched widget.
    return QObject::eventFilter(watched, event);
}
