#include "access/cTableAccess.h"

#include "access/Accessibility.h"
#include "access/CardNames.h"
#include "assets/cCardManager.h"
#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "payouts/PayTables.h"
#include "windows/cPictureBox.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QStringList>

namespace {

QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

cTableAccess::cTableAccess(QWidget* table, const cCardManager* cards)
    : QObject(table), m_table(table), m_cards(cards)
{
    accessibility::installFactory();
    auto box = [table](const QString& name) { return table->findChild<cPictureBox*>(name); };
    for (int i = 0; i < 5; ++i) {
        const auto at = static_cast<std::size_t>(i);
        m_hand[at] = box(QStringLiteral("hand1_%1").arg(i));
        m_holdMarks[at] = box(QStringLiteral("picHold_%1").arg(i));
        m_holdButtons[at] = box(QStringLiteral("cmdHold_%1").arg(i));
    }
    for (std::size_t g = 0; g < constants::kGames.size(); ++g)
        m_selectors[g] = box(fromView(constants::kGames[g].selector));
    m_result = box(QStringLiteral("hand1Results"));
    m_payTable = box(QStringLiteral("picPayTable"));
    m_bet = table->findChild<QLabel*>(QStringLiteral("lblBet"));
    m_lastWin = table->findChild<QLabel*>(QStringLiteral("lblLastWin"));
    m_credits = table->findChild<QLabel*>(QStringLiteral("lblCredits"));

    // The debug buttons: never seen by the player, so never by assistive
    // technology either, and out of the focus chain.
    for (const char* name : {"cmdTest", "cmdTest3"}) {
        if (auto* button = table->findChild<QWidget*>(QLatin1String(name)))
            accessibility::hideFromAssistiveTechnology(button);
    }

    for (int i = 0; i < 5; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (cPictureBox* card = m_hand[at]) {
            accessibility::setRole(card, QAccessible::Button);
            accessibility::setChecked(card, false);
            // A card shown is also the moment a bet has been staked.
            connect(card, &cPictureBox::pictureChanged, this, [this, i] {
                describeCard(i);
                describeCounters();
            });
        }
        if (cPictureBox* mark = m_holdMarks[at]) {
            accessibility::setName(mark, QStringLiteral("Held"));
            mark->installEventFilter(this);
        }
        if (cPictureBox* hold = m_holdButtons[at]) {
            accessibility::setRole(hold, QAccessible::Button);
            accessibility::setName(hold, QStringLiteral("Hold card %1").arg(i + 1));
        }
    }
    for (cPictureBox* selector : m_selectors) {
        if (selector)
            accessibility::setRole(selector, QAccessible::Button);
    }
    if (m_result) {
        accessibility::setRole(m_result, QAccessible::StaticText);
        m_result->installEventFilter(this);
    }
    if (m_payTable)
        accessibility::setRole(m_payTable, QAccessible::Graphic);
    for (QLabel* label : {m_bet, m_lastWin, m_credits}) {
        if (label)
            accessibility::setRole(label, QAccessible::StaticText);
    }

    // Whatever the player does may change the numbers, the pay table and the
    // current game; read them again once the table has handled it (these
    // connections come after the table's own).
    for (QAbstractButton* button : table->findChildren<QAbstractButton*>()) {
        if (!accessibility::hiddenFromAssistiveTechnology(button))
            connect(button, &QAbstractButton::clicked, this, &cTableAccess::refresh);
    }
    for (cPictureBox* selector : m_selectors) {
        if (selector)
            connect(selector, &cPictureBox::clicked, this, &cTableAccess::refresh);
    }
    refresh();
}

QString cTableAccess::cardText(int position) const
{
    const cPictureBox* card = m_hand[static_cast<std::size_t>(position)];
    const QString label = QStringLiteral("Card %1").arg(position + 1);
    if (card == nullptr || m_cards == nullptr)
        return label + QStringLiteral(", face down");
    // The card is the one whose cached picture the box shows; anything else
    // (the card back, no picture) is face down.
    const qint64 shown = card->picture().cacheKey();
    for (std::int16_t p = 0; p <= constants::kLastDeckIndex && !card->picture().isNull(); ++p) {
        if (m_cards->getImage(p).cacheKey() != shown)
            continue;
        QString text = label + QStringLiteral(", ") + accessibility::cardName(constants::cardAt(p));
        const cPictureBox* mark = m_holdMarks[static_cast<std::size_t>(position)];
        if (mark != nullptr && mark->isVisibleTo(m_table))
            text += QStringLiteral(", held");
        return text;
    }
    return label + QStringLiteral(", face down");
}

void cTableAccess::describeCard(int position)
{
    cPictureBox* card = m_hand[static_cast<std::size_t>(position)];
    if (card == nullptr)
        return;
    const cPictureBox* mark = m_holdMarks[static_cast<std::size_t>(position)];
    accessibility::setName(card, cardText(position));
    accessibility::setChecked(card, mark != nullptr && mark->isVisibleTo(m_table));
}

void cTableAccess::describeSelectors()
{
    for (std::size_t g = 0; g < m_selectors.size(); ++g) {
        if (cPictureBox* selector = m_selectors[g]) {
            const constants::GameInfo& game = constants::kGames[g];
            const bool current = game.code == constants::gameType;
            accessibility::setName(selector, fromView(game.name) + (current ? QStringLiteral(", selected") : QString()));
        }
    }
}

QVariant cTableAccess::shownNumber(const QLabel* label)
{
    bool ok = false;
    const int number = label->text().trimmed().toInt(&ok);
    return ok ? QVariant(number) : QVariant();
}

void cTableAccess::describeCounters()
{
    struct Counter {
        QLabel* label;
        const char* caption;
    };
    for (const Counter& counter : {Counter{m_bet, "Bet"}, Counter{m_lastWin, "Last win"}, Counter{m_credits, "Balance"}}) {
        if (counter.label == nullptr)
            continue;
        const QVariant number = shownNumber(counter.label);
        const QString shown = number.isValid() ? accessibility::credits(number.toInt()) : QStringLiteral("none");
        accessibility::setName(counter.label, QLatin1String(counter.caption) + QLatin1Char(' ') + shown);
        accessibility::setValue(counter.label, number);
    }
}

void cTableAccess::describeResult()
{
    if (m_result == nullptr)
        return;
    if (!m_result->isVisibleTo(m_table) || m_resultName.empty()) {
        accessibility::setName(m_result, QStringLiteral("No result"));
        accessibility::setValue(m_result, QVariant());
        return;
    }
    accessibility::setName(m_result, fromView(m_resultName) + QStringLiteral(", ") + accessibility::credits(m_resultWin));
    accessibility::setValue(m_result, int{m_resultWin});
}

void cTableAccess::describePayTable()
{
    if (m_payTable == nullptr)
        return;
    const constants::GameInfo* game = constants::findGame(constants::gameType);
    const constants::PayTable* table = game ? constants::findPayTable(game->code) : nullptr;
    if (table == nullptr) {
        accessibility::setName(m_payTable, QStringLiteral("Pay table"));
        return;
    }
    // The picture on show is the one for the bet, or for one credit before
    // the first bet.
    const QVariant bet = m_bet ? shownNumber(m_bet) : QVariant();
    const int shownBet = bet.isValid() && bet.toInt() >= 1 ? bet.toInt() : 1;
    accessibility::setName(m_payTable, QStringLiteral("Pay table, %1, bet %2")
                                    .arg(fromView(game->name), accessibility::credits(shownBet)));
    QStringList rows;
    for (const constants::PayRow& row : table->rows)
        rows << fromView(row.handName) + QStringLiteral(" pays ") + QString::number(int{row.perCredit} * shownBet);
    const QString description = rows.join(QStringLiteral("; "));
    if (m_payTable->accessibleDescription() != description)
        m_payTable->setAccessibleDescription(description);
}

void cTableAccess::handSettled(const cHandSnapshot& hand)
{
    m_resultName = hand.result;
    m_resultWin = hand.payout;
    refresh();
}

void cTableAccess::refresh()
{
    for (int i = 0; i < 5; ++i)
        describeCard(i);
    describeSelectors();
    describeCounters();
    describeResult();
    describePayTable();
}

bool cTableAccess::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        if (watched == m_result) {
            describeResult();
        } else {
            for (int i = 0; i < 5; ++i) {
                if (watched == m_holdMarks[static_cast<std::size_t>(i)])
                    describeCard(i);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
