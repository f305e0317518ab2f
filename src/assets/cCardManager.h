#pragma once

#include "assets/cPictureFile.h"
#include "cards/Deck.h"

#include <QImage>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <mutex>

// The cache of card pictures: one picture per deck position 0..53, read once
// from Cards/<card>.gif and handed out by reference. Only the four deuces are
// read again, when they change between natural and wild.
//
// Every file is read and checked whole at init, but a face is decoded only
// when it is first asked for: until the first deal the table shows card
// backs, and fifty-four faces decoded at four bytes a pixel would be most of
// the start-up's picture memory.
class cCardManager {
public:
    using Deck = decltype(constants::deck);

    // Loads the pictures of positions 0..53 in order. Throws
    // cPictureLoadError at the first file that cannot be loaded (the pictures
    // before it stay loaded), and constants::cCardIndexError for an empty
    // deck slot.
    void init(const Deck& deck);
    // The same at a picture density of its own (see constants::loadPicture).
    void init(const Deck& deck, qreal density);

    // The picture of a deck position, decoded on the first call; throws
    // constants::cCardIndexError for a position outside 0..53.
    const QImage& getImage(std::int16_t position) const;

    // Reloads positions 48..51, the four deuces, from the names their cards
    // now have (2s.gif while natural, 16s.gif while wild). All four or none:
    // a file that cannot be loaded throws cPictureLoadError and leaves the
    // cache as it was.
    void reloadDeuces(const Deck& deck);

    // The four deuce pictures, positions 48..51, as they will be once the
    // deuces are wild (16s.gif ...) or natural (2s.gif ...), loaded without
    // touching the cache, so that a game switch can load them before it
    // changes anything. Throws cPictureLoadError naming the file.
    using DeucePictures = std::array<QImage, 4>;
    static DeucePictures loadDeuces(const Deck& deck, bool wild);
    static DeucePictures loadDeuces(const Deck& deck, bool wild, qreal density);
    // Puts pictures from loadDeuces in place.
    void setDeuces(DeucePictures pictures);

    // The file a deck position's picture is read from.
    static QString pictureFile(const Deck& deck, std::int16_t position);
    // The picture files of the deck's cards in deck order, up to the first
    // empty slot.
    static QStringList pictureFiles(const Deck& deck);

private:
    // A face's file until it is first shown, then its picture.
    struct Face {
        cPictureFile file;
        QImage picture;
    };
    // Decoded by the first getImage call, under m_decoding.
    mutable std::array<Face, 54> m_faces;
    mutable std::mutex m_decoding;
};
