#include "multihandview/cDoubleUpFeature.h"

#include "multihandview/frmDoubleUp.h"
#include "settings/GameSettings.h"
#include "table/cPlayState.h"
#include "table/cTableInterface.h"

#include <QCheckBox>
#include <QPalette>
#include <QScreen>

#include <algorithm>

namespace {

constexpr char kGroup[] = "DoubleUp";
constexpr char kKey[] = "enabled";

// What the win on offer came from, as the table's result shows it.
QString wonText(const cPlayState& state, std::int32_t win)
{
    if (state.handsPerDeal() > 1)
        return QStringLiteral("Won: %1 credits on %2 hands.").arg(win).arg(state.handsPerDeal());
    if (state.resultShown().empty())
        return QStringLiteral("Won: %1 credits.").arg(win);
    return QStringLiteral("Won: %1, %2 credits.").arg(QString::fromStdString(state.resultShown())).arg(win);
}

// Puts the window under the table's cards, so that the hand and its result
// stay in view, as far as the screen allows.
void placeUnderTheCards(QWidget& window, QWidget& table)
{
    window.adjustSize();
    // The table's own areas are laid out from its foot: a band above it
    // moves them down by as much as the window grew.
    const int band = table.height() - cTableLayout::kWindowSize.height();
    const QRect under = cTableLayout::area(cTableArea::NoteLine).translated(0, band);
    QPoint at = table.mapToGlobal(QPoint((table.width() - window.width()) / 2, under.top()));
    if (const QScreen* screen = table.screen()) {
        const QRect room = screen->availableGeometry();
        // Window frames are not known before the window shows: room for a title bar.
        constexpr int kTitleBar = 32;
        at.setY(std::max(room.top(), std::min(at.y(), room.bottom() - window.height() - kTitleBar)));
        at.setX(std::max(room.left(), std::min(at.x(), room.right() - window.width())));
    }
    window.move(at);
}

}  // namespace

cDoubleUpFeature::cDoubleUpFeature(cTableInterface& table) : QObject(table.controls().window), m_table(table)
{
    qRegisterMetaType<std::vector<cDoubleUp::Round>>();
    QWidget* window = table.controls().window;
    chkDoubleUp = new QCheckBox(QStringLiteral("Do&uble-up after a win"), window);
    chkDoubleUp->setObjectName(QStringLiteral("chkDoubleUp"));
    QPalette pal = chkDoubleUp->palette();
    pal.setColor(QPalette::WindowText, QColor(255, 255, 255));
    chkDoubleUp->setPalette(pal);
    chkDoubleUp->setToolTip(QStringLiteral("After each win: take it, or risk it on a higher card (no house edge)"));
    chkDoubleUp->setChecked(storedOn());
    table.place(chkDoubleUp, cTableArea::DoubleUpSwitch);
    chkDoubleUp->show();
    connect(chkDoubleUp, &QCheckBox::toggled, this, [](bool on) { storeOn(on); });
    // The switch moves with the table when the table grows.
    connect(&table, &cTableInterface::handsPerDealChanged, this,
            [this] { m_table.place(chkDoubleUp, cTableArea::DoubleUpSwitch); });
    table.setWinOffer([this](std::int32_t win) { return offer(win); });
    // A double-up open as the session ends goes no further.
    connect(&table, &cTableInterface::sessionEnding, this, [this] {
        m_sessionEnded = true;
        if (m_window)
            m_window->close();
    });
}

cDoubleUpFeature::~cDoubleUpFeature()
{
    m_table.setWinOffer({});
}

bool cDoubleUpFeature::isOn() const
{
    return chkDoubleUp->isChecked();
}

std::int32_t cDoubleUpFeature::offer(std::int32_t win)
{
    if (!isOn() || win <= 0)
        return win;
    frmDoubleUp window(win, m_table.controls().window, wonText(m_table.playState(), win));
    placeUnderTheCards(window, *m_table.controls().window);
    m_window = &window;
    m_table.winOfferOpened();
    if (m_player)
        m_player(window);
    else if (!m_sessionEnded)
        window.exec();
    m_window = nullptr;
    if (m_sessionEnded) {
        // The session ended during the double-up: the win stands as it was
        // offered, and no round counts.
        emit doubleUpPlayed({}, win, win);
        return win;
    }
    if (!window.doubleUp().finished())
        window.takeStake();  // closed with nothing decided: the stake stands
    const std::int32_t result = window.result();
    const auto rounds = window.doubleUp().rounds();
    emit doubleUpPlayed(std::vector<cDoubleUp::Round>(rounds.begin(), rounds.end()), win, result);
    return result;
}

bool cDoubleUpFeature::storedOn()
{
    return readFeatureValue(QLatin1String(kGroup), QLatin1String(kKey), false).toBool();
}

void cDoubleUpFeature::storeOn(bool on)
{
    // When the store cannot be written the switch holds for this session.
    writeFeatureValue(QLatin1String(kGroup), QLatin1String(kKey), on);
}
