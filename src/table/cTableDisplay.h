#pragma once

#include "snapshots/cTableSnapshot.h"
#include "table/cTablePictures.h"
#include "windows/cTableControls.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <string_view>

class QPainter;
class QWidget;
class cPlayState;

// What the play table shows, drawn from its state of play onto its designed
// controls: the cards and the card back, the held marks and hold buttons, the
// selectors, the pay table and the result banner, all from one picture set;
// the bet, last win and balance in the panel; and which controls each phase
// enables. It records in the state what it puts on show (faces, marks,
// result), so that what the table shows can be read back without a picture
// or a label. On a screen of another pixel density it reads a whole new
// picture set and shows it instead.
class cTableDisplay {
public:
    // density is the screen's; the pictures are read by the start-up.
    cTableDisplay(QWidget& window, const cTableControls& controls, cPlayState& state, qreal density);

    cTablePictures& pictures() { return m_pictures; }
    const cTablePictures& pictures() const { return m_pictures; }

    // The held marks get their picture, and the pictures that follow the
    // mouse are wired: a pressed selector or hold button shows its pressed
    // picture, and released, the one for its state.
    void wirePictures();
    void paintBackground(QPainter& painter, int topBand) const;
    // Reads the selector and hold-button pictures (constants::loadButtonImages)
    // and shows the selectors; throws cPictureLoadError, with the pictures
    // read before the failing file on show.
    void readButtons();

    // The bet, the last win and the balance, as the state of play has them.
    void showCounters();
    // The controls the state's phase enables.
    void applyControls();
    void showHoldButtons(bool enabled);

    void showCardBacks();
    // Turns the card at position (0..4) face up, with the picture of the
    // deck's card there now, and paints it at once.
    void showCard(int position);
    // The held mark at position shows while the state says so.
    void showHoldMark(int position);
    void clearHoldMarks();

    // The selector of the game chosen (0 for none) shows its pressed
    // picture, the others their released ones; showChosenGame shows the
    // game being played so.
    void showSelectors(std::int32_t chosenGame);
    void showChosenGame();
    // A pay-table picture, 201 pixels wide, painted at once; a null one
    // leaves the box empty.
    void showPayTable(const QImage& picture);
    bool payTableShown() const;

    // The banner of a winning hand; throws cPictureLoadError, with nothing
    // changed, when its picture cannot be read.
    void showResult(std::string_view handName, std::int32_t win);
    void hideResult();
    static QString bannerFile(std::string_view handName);

    // Reads a whole picture set for density and shows it, unless the set on
    // show is of that density already; a file that cannot be read leaves
    // everything as it was. payTableFile is the pay table on show.
    void matchDensity(qreal density, const QString& payTableFile);

    // What is on show, for the parts that describe the table.
    cTableSnapshot snapshot() const;

private:
    // Every control shows its picture from the set, as the state says.
    void showPictures();

    QWidget& m_window;
    const cTableControls& m_controls;
    cPlayState& m_state;
    cTablePictures m_pictures;
};
