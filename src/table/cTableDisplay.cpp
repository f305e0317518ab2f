/*
 * Draws the state of play onto the table's controls from the one picture set in m_pictures, and
 * writes into cPlayState what it puts on show (turned-up faces, hold marks, the result), so
 * snapshot and matchDensity can rebuild the table from the state alone. Each show method updates
 * the state and the controls together. wirePictures connects the press and release pictures, and
 * readButtons loads the button pictures into the set. matchDensity swaps in a whole new set, then
 * showPictures repaints every control from the state.
 */
#include "table/cTableDisplay.h"

#include "assets/LoadPicture.h"
#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "table/cPlayState.h"
#include "table/cTableLayout.h"
#include "windows/cPictureBox.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

cTableDisplay::cTableDisplay(QWidget& window, const cTableControls& controls, cPlayState& state, qreal density)
    : m_window(window), m_controls(controls), m_state(state), m_pictures(density)
{
}

void cTableDisplay::wirePictures()
{
    for (cPictureBox* mark : m_controls.picHold)
        mark->setPicture(m_pictures.holdMark());
    for (cPictureBox* hold : m_controls.cmdHold) {
        // The window is the context object, so these connections end when the window is destroyed;
        // the lambda keeps hold by pointer.
        QObject::connect(hold, &cPictureBox::pressed, &m_window, [this, hold] {
            hold->setPicture(m_pictures.buttons().holdDown);
            hold->repaint();
        });
        QObject::connect(hold, &cPictureBox::released, &m_window, [this, hold] {
            hold->setPicture(m_pictures.buttons().holdUp);
            hold->repaint();
        });
    }
    // A selector's index is its game's index in constants::kGames, so m_controls.selectors needs
    // an entry for each game.
    for (std::size_t g = 0; g < constants::kGames.size(); ++g) {
        cPictureBox* selector = m_controls.selectors[g];
        QObject::connect(selector, &cPictureBox::pressed, &m_window, [this, selector, g] {
            selector->setPicture(m_pictures.buttons().selectors[g].down);
            selector->repaint();
        });
        // Released, the selector of the game being played stays pressed (its
        // picture is lit and framed), the others come up. The click that
        // follows may choose this game: the picture is painted after it.
        QObject::connect(selector, &cPictureBox::released, &m_window, [this, selector, g] {
            const constants::SelectorImages& pictures = m_pictures.buttons().selectors[g];
            selector->setPicture(m_state.selectorCode() == constants::kGames[g].code ? pictures.down : pictures.up);
        });
    }
}

void cTableDisplay::readButtons()
{
    // Both paths show the same thing: the set takes the global button pictures as they now stand,
    // and every selector comes up, since 0 is the code for no game chosen.
    const auto show = [this] {
        m_pictures.setButtons(constants::buttonImages);
        showSelectors(0);
    };
    try {
        constants::loadButtonImages();
    } catch (...) {
        // On a failed load, the pictures read before the failing file are shown first, then the
        // same exception goes on to the caller.
        show();
        throw;
    }
    show();
}

void cTableDisplay::paintBackground(QPainter& painter, int topBand) const
{
    // The band above the table, when features use one, is felt.
    if (topBand > 0) {
        // The translation stays on the painter after return, so the background and whatever the
        // caller draws next start below the band.
        painter.fillRect(QRect(0, 0, m_window.width(), topBand), cTableLayout::kFeltColour);
        painter.translate(0, topBand);
    }
    // Without a background picture, nothing more is drawn.
    if (!m_pictures.background().isNull())
        painter.drawImage(0, 0, m_pictures.background());
}

void cTableDisplay::showCounters()
{
    const std::optional<std::int32_t> lastWin = m_state.lastWin();
    m_controls.lblBet->setText(QString::number(m_state.shownBet()));
    // No last win shows as " - ", the same text build gives the label at start.
    m_controls.lblLastWin->setText(lastWin ? QString::number(*lastWin) : QStringLiteral(" - "));
    m_controls.lblCredits->setText(QString::number(m_state.credits()));
}

void cTableDisplay::applyControls()
{
    // The enabled controls depend only on the phase; the same phase always gives the same buttons.
    const cPlayState::Controls controls = cPlayState::controlsFor(m_state.phase());
    m_controls.cmdBetOne->setEnabled(controls.betOne);
    m_controls.cmdMaxBet->setEnabled(controls.maxBet);
    m_controls.cmdDeal->setEnabled(controls.deal);
    m_controls.cmdCashOut->setEnabled(controls.cashOut);
    for (cPictureBox* selector : m_controls.selectors)
        selector->setEnabled(controls.gameSelectors);
    showHoldButtons(controls.holdButtons);
}

void cTableDisplay::showHoldButtons(bool enabled)
{
    for (cPictureBox* hold : m_controls.cmdHold) {
        hold->setEnabled(enabled);
        // The picture follows the enabled flag; showPictures uses the same rule after a density
        // change.
        hold->setPicture(enabled ? m_pictures.buttons().holdUp : m_pictures.buttons().holdDisabled);
    }
}

void cTableDisplay::showCardBacks()
{
    // Turning the state down first makes faceAt answer none at every position, so a later
    // showPictures or snapshot also shows backs.
    m_state.turnAllDown();
    for (cPictureBox* card : m_controls.hand1)
        card->setPicture(m_pictures.cardBack());
}

void cTableDisplay::showCard(int position)
{
    // position must be 0..4; it indexes both the state's shown cards and hand1.
    const std::int16_t shown = m_state.shownCards()[static_cast<std::size_t>(position)];
    // The face the game in play reads the card with (a deuce is wild in the
    // deuces games).
    const constants::CardFaces& faces = m_state.game().rules.cards();
    // A card index outside the game's face table throws before the state or any picture changes;
    // for example, -1 throws cCardIndexError(-1).
    if (shown < 0 || shown >= static_cast<std::int16_t>(faces.size()))
        throw constants::cCardIndexError(shown);
    const cCard& face = faces[static_cast<std::size_t>(shown)];
    const QImage& picture = m_pictures.face(shown, face);
    // Recorded as face up, so showPictures can redraw this card at another density and snapshot
    // can report it.
    m_state.turnUp(position, face);
    cPictureBox* card = m_controls.hand1[static_cast<std::size_t>(position)];
    card->setPicture(picture);
    // repaint draws now instead of waiting for the event loop, so each card appears as it is
    // turned.
    card->repaint();
}

void cTableDisplay::showHoldMark(int position)
{
    // Visibility follows the state, so the caller changes the hold in the state before calling
    // this.
    m_controls.picHold[static_cast<std::size_t>(position)]->setVisible(m_state.holdMarkShown(position));
}

void cTableDisplay::clearHoldMarks()
{
    m_state.clearHoldMarks();
    for (cPictureBox* mark : m_controls.picHold)
        mark->hide();
}

void cTableDisplay::showSelectors(std::int32_t chosenGame)
{
    for (std::size_t g = 0; g < m_controls.selectors.size(); ++g) {
        const constants::SelectorImages& pictures = m_pictures.buttons().selectors[g];
        // For example, a chosenGame equal to kGames[2].code shows selector 2 pressed and all the
        // others released.
        m_controls.selectors[g]->setPicture(constants::kGames[g].code == chosenGame ? pictures.down : pictures.up);
    }
}

void cTableDisplay::showChosenGame()
{
    showSelectors(m_state.selectorCode());
}

void cTableDisplay::showPayTable(const QImage& picture)
{
    cPictureBox* payTable = m_controls.picPayTable;
    payTable->setPicture(picture);
    // A null picture clears the box and skips the resize, so payTableShown answers false
    // afterwards.
    if (picture.isNull())
        return;
    // Only the width changes, from the 187 pixels build gives the box; the height stays as built.
    payTable->resize(cTableLayout::kPayTableWidth, payTable->height());
    payTable->repaint();
}

bool cTableDisplay::payTableShown() const
{
    return !m_controls.picPayTable->picture().isNull();
}

QString cTableDisplay::bannerFile(std::string_view handName)
{
    return cTablePictures::bannerFile(handName);
}

void cTableDisplay::showResult(std::string_view handName, std::int32_t win)
{
    // The picture is fetched before the state changes, so a banner that cannot be read leaves the
    // state and the box as they were.
    m_controls.hand1Results->setPicture(m_pictures.resultBanner(handName));
    m_state.showResult(std::string(handName), win);
    m_controls.hand1Results->resize(cTableLayout::kResultSize);
    m_controls.hand1Results->show();
}

void cTableDisplay::hideResult()
{
    m_state.hideResult();
    m_controls.hand1Results->hide();
}

void cTableDisplay::matchDensity(qreal density, const QString& payTableFile)
{
    // The loader only tells "1x" from "twice as large".
    if ((density > 1.0) == (m_pictures.density() > 1.0))
        return;
    // OnShow asks only for what is on show: the pay table when one is shown, the banner when a
    // result is shown, and each face-up card.
    cTablePictures::OnShow onShow;
    if (payTableShown())
        onShow.payTableFile = payTableFile;
    if (!m_state.resultShown().empty())
        onShow.bannerName = m_state.resultShown();
    for (int i = 0; i < 5; ++i) {
        if (const std::optional<cPlayState::Face>& face = m_state.faceAt(i))
            onShow.faces.push_back(face->card);
    }
    // A whole set is read before anything changes.
    try {
        m_pictures = cTablePictures::load(density, constants::deck, onShow);
    } catch (const std::exception&) {
        // Only a std::exception is caught here; the old set, the global density and the button
        // globals all stay as they were.
        return;
    }
    // What other windows read from now on, the designed button globals too.
    constants::setPictureDensity(density);
    constants::buttonImages = m_pictures.buttons();
    showPictures();
}

void cTableDisplay::showPictures()
{
    for (int i = 0; i < 5; ++i) {
        const std::optional<cPlayState::Face>& face = m_state.faceAt(i);
        m_controls.hand1[static_cast<std::size_t>(i)]->setPicture(
            face ? m_pictures.face(face->position, face->card) : m_pictures.cardBack());
    }
    for (cPictureBox* mark : m_controls.picHold)
        mark->setPicture(m_pictures.holdMark());
    for (cPictureBox* hold : m_controls.cmdHold)
        hold->setPicture(hold->isEnabled() ? m_pictures.buttons().holdUp : m_pictures.buttons().holdDisabled);
    showChosenGame();
    // The pay table and banner are repainted only when the new set holds them, which is when
    // OnShow asked for them.
    if (!m_pictures.payTable().isNull())
        showPayTable(m_pictures.payTable());
    if (!m_pictures.banner().isNull()) {
        m_controls.hand1Results->setPicture(m_pictures.banner());
        m_controls.hand1Results->resize(cTableLayout::kResultSize);
    }
    m_window.update();
}

cTableSnapshot cTableDisplay::snapshot() const
{
    // A face-down position keeps the snapshot's default face; hold marks are read at every
    // position.
    cTableSnapshot table;
    table.gameCode = m_state.selectorCode();
    for (int i = 0; i < 5; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (const std::optional<cPlayState::Face>& face = m_state.faceAt(i))
            table.faces[at] = face->card;
        table.heldMarks[at] = m_state.holdMarkShown(i);
    }
    table.bet = m_state.shownBet();
    table.lastWin = m_state.lastWin();
    table.credits = m_state.credits();
    table.result = m_state.resultShown();
    table.resultWin = m_state.resultWin();
    return table;
}
