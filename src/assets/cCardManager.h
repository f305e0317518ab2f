#pragma once

#include "cards/Deck.h"

#include <QImage>

#include <array>
#include <cstdint>

// The cache of card pictures: one picture per deck position 0..53, read once
// from Cards/<card>.gif and handed out by reference. Only the four deuces are
// read again, when they change between natural and wild.
class cCardManager {
public:
    using Deck = decltype(constants::deck);

    // Loads the pictures of positions 0..53 in order. Throws
    // cPictureLoadError at the first file that cannot be loaded (the pictures
    // before it stay loaded), and constants::cCardIndexError for an empty
    // deck slot.
    void init(const Deck& deck);

    // The picture of a deck position; throws constants::cCardIndexError for
    // a position outside 0..53.
    const QImage& getImage(std::int16_t position) const;

    // Reloads positions 48..51, the four deuces, from the names their cards
    // now have (2s.gif while natural, 16s.gif while wild). Stops at the first
    // file that cannot be loaded, like init.
    void reloadDeuces(const Deck& deck);

    // The file a deck position's picture is read from.
    static QString pictureFile(const Deck& deck, std::int16_t position);

private:
    void loadPosition(const Deck& deck, std::int16_t position);

    std::array<QImage, 54> m_images;
};
