#pragma once

#include "assets/cCardManager.h"
#include "snapshots/cTableSnapshot.h"
#include "table/cPayTableChoice.h"

#include <QImage>
#include <QString>

class QWidget;
class cDrawnPayTables;
class cPlayState;
class cTableDisplay;
namespace constants {
struct GameInfo;
}

// The pay table the table shows: the table each game plays (designed, a
// variant or the player's own), the folder of the game's generated pictures,
// and the pictures drawn at run time for the tables that have none.
class cPayTablesOnShow {
public:
    cPayTablesOnShow(QWidget& window, cTableDisplay& display, cPlayState& state);

    // The folder of a game's generated pay-table pictures.
    static QString folderOf(const constants::GameInfo& game);
    // The picture of the pay table the start-up shows.
    static QString startupFile();

    cPayTableChoice& tables() { return m_tables; }
    const cPayTableChoice& tables() const { return m_tables; }
    cDrawnPayTables& drawn() const { return *m_drawn; }
    const QString& folder() const { return m_folder; }
    void setFolder(const QString& folder) { m_folder = folder; }

    // The picture of the game in play at the bet on show: its generated
    // file, or the drawn picture (null until it is drawn; see
    // cTablePictures::payTablePicture). Throws cPictureLoadError.
    QImage picture() const;
    // Shows the counters and that picture; throws cPictureLoadError.
    void show() const;

    // Reads the table's pictures again at the window's pixel density; true
    // when the table on show is drawn at run time and must be drawn again.
    bool matchDensity();

    // What a change of game shows, read before anything changes, so that a
    // file that cannot be read leaves the game being played whole.
    struct GameSwitch {
        QString folder;
        cCardManager::DeucePictures deuces;  // for a card cache, when there is one
        QImage payTable;                     // null for a table drawn at run time
    };
    // Throws cPictureLoadError naming the file.
    GameSwitch read(const constants::GameInfo& game, bool deckBuilt) const;
    // Shows the game read, once it is the game in play.
    void apply(GameSwitch next);
    // Makes game the game in play with the pay table chosen for it (and the
    // designed entry points' game), showing its pictures; every picture is
    // read first, so a file that cannot be read (cPictureLoadError) leaves
    // the game being played whole. False for a game the catalogue refuses.
    bool switchTo(const constants::GameInfo& game, bool deckBuilt);
    // Plays game under name in the game of code from now on (see
    // cPayTableChoice::choose); true when code is the game in play, which
    // now pays from it.
    bool choose(std::int32_t code, const cGame& game, const std::string& name,
                std::optional<std::int16_t> royalMeter = std::nullopt);

    // What screen readers learn of the table: the display's snapshot, with
    // the rows and name of a table that has no generated picture.
    cTableSnapshot readersSnapshot() const;

private:
    QWidget& m_window;
    cTableDisplay& m_display;
    cPlayState& m_state;
    cPayTableChoice m_tables;
    cDrawnPayTables* m_drawn;
    QString m_folder;
};
