#pragma once

#include "assets/ButtonImages.h"
#include "assets/cCardManager.h"
#include "cards/cCard.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class cDrawnPayTables;
class cPayTableChoice;

// Every picture the play table shows, read for one pixel density (1, or
// twice the size above 1): the window's background and held mark, the card
// back, the button and selector pictures, the card-picture cache, and the
// pictures of what is on show (the pay table, the result banner, a card face
// the cache no longer holds). The window shows its pictures from one set; on
// a screen of another density it reads a whole new set and swaps.
class cTablePictures {
public:
    // What the table has on show besides its fixed pictures.
    struct OnShow {
        QString payTableFile;      // empty when no pay table is on show
        std::string bannerName;    // the hand on the banner; empty when the banner is hidden
        std::vector<cCard> faces;  // the card faces turned up
    };

    // An empty set for density, to be filled step by step as the start-up
    // reads its pictures.
    explicit cTablePictures(qreal density = 1.0);

    // The whole set for density: every picture read, or cPictureLoadError
    // thrown for the first file that cannot be read (nothing half read comes
    // back). The card cache follows the deck's cards as they are now.
    static cTablePictures load(qreal density, const cCardManager::Deck& deck, const OnShow& onShow);

    qreal density() const { return m_density; }

    // The start-up's steps. The background and the held mark belong to the
    // window's design: one that cannot be read leaves a plain colour. The
    // others throw cPictureLoadError; what was read before stays in the set.
    void readDesign();
    void setButtons(const constants::ButtonPictures& buttons) { m_buttons = buttons; }
    void readCardBack();
    void readCards(const cCardManager::Deck& deck);

    // One more picture file (a pay table, a banner) at this set's density;
    // throws cPictureLoadError.
    QImage read(const QString& file) const;

    // The result banner of a hand name at this set's density: its file
    // "Cards/<name>.gif" for a designed game's hand, drawn at run time for a
    // hand only a game family names (drawing::resultBanner). Throws
    // cPictureLoadError for a file that cannot be read.
    QImage resultBanner(std::string_view handName) const;
    static QString bannerFile(std::string_view handName);

    // The pay-table picture of the game of code at the bet on show (that of
    // bet 1 while none is): the generated file in folder, read at this set's
    // density, while the game plays its designed table; else the picture of
    // the table chosen for it drawn at pixelRatio, null until drawn (drawn
    // is asked to draw it then). Throws cPictureLoadError for a file that
    // cannot be read.
    QImage payTablePicture(const cPayTableChoice& tables, std::int32_t code, const QString& folder,
                           std::int16_t shownBet, cDrawnPayTables& drawn, qreal pixelRatio) const;
    // The generated pay-table picture in folder for the bet on show.
    static QString payTableFile(const QString& folder, std::int16_t shownBet);

    const QImage& background() const { return m_background; }
    const QImage& holdMark() const { return m_holdMark; }
    const QImage& cardBack() const { return m_cardBack; }
    const constants::ButtonPictures& buttons() const { return m_buttons; }
    // The card-picture cache; null until the start-up has read it whole.
    const cCardManager* cards() const { return m_cards.get(); }
    cCardManager* cards() { return m_cards.get(); }

    // The picture of a card turned up at a deck position: the cache's, or,
    // for a face the cache no longer holds (a natural deuce left on the table
    // after a move to a deuces game), the one read by load().
    const QImage& face(std::int16_t position, const cCard& face) const;
    // What load() read of the OnShow files (null for none).
    const QImage& payTable() const { return m_payTable; }
    const QImage& banner() const { return m_banner; }

    static QString faceFile(const cCard& face);

    // The files the start-up reads: the pictures of the first paint, ending
    // with the first pay table on show, then the card faces.
    static QStringList startupFiles(const QString& payTableFile);
    // Starts reading the start-up's files ahead (constants::readAhead), the
    // card faces checked for the card cache rather than decoded.
    static void readAhead(const QStringList& startupFiles);

private:
    qreal m_density;
    QImage m_background;
    QImage m_holdMark;
    QImage m_cardBack;
    constants::ButtonPictures m_buttons;
    std::unique_ptr<cCardManager> m_cards;
    QImage m_payTable;
    QImage m_banner;
    std::map<QString, QImage> m_faces;
};
