/*
 * Builds and serves the card-face cache. init checks every file named by pictureFiles on a pool of
 * its own, keeps each file's bytes, and stores them in deck order under m_decoding. getImage
 * decodes a face the first time it is asked for and then drops the bytes. The deuces are replaced
 * separately: loadDeuces reads four decoded pictures without touching the cache, setDeuces puts
 * them in place, and reloadDeuces does both in one call. m_decoding guards m_faces in init,
 * getImage and setDeuces.
 */
#include "assets/cCardManager.h"

#include "assets/LoadPicture.h"

#include <QList>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <exception>

QString cCardManager::pictureFile(const Deck& deck, std::int16_t position)
{
    // A position outside 0..kLastDeckIndex, or an empty deck slot, is refused before the card is
    // named; the file name is the card's toString inside Cards/ with .gif added.
    if (position < 0 || position > constants::kLastDeckIndex || !deck[static_cast<std::size_t>(position)])
        throw constants::cCardIndexError(position);
    const std::string name = deck[static_cast<std::size_t>(position)]->toString();
    return QStringLiteral("Cards/") + QString::fromStdString(name) + QStringLiteral(".gif");
}

QStringList cCardManager::pictureFiles(const Deck& deck)
{
    QStringList files;
    // The condition stops at the first empty slot, so a deck with a hole at position 10 gives only
    // ten names even when later slots are filled.
    for (std::int16_t p = 0; p <= constants::kLastDeckIndex && deck[static_cast<std::size_t>(p)]; ++p)
        files.append(pictureFile(deck, p));
    return files;
}

void cCardManager::init(const Deck& deck)
{
    init(deck, constants::pictureDensity());
}

void cCardManager::init(const Deck& deck, qreal density)
{
    // The file names in order; an empty deck slot ends the list there.
    const QStringList files = pictureFiles(deck);
    std::exception_ptr nameFailure;
    // Fewer names than positions means an empty slot. Its error is kept and thrown only after the
    // files before it are stored: with 20 names, cCardIndexError(20) comes after 20 faces are in
    // place.
    if (files.size() <= constants::kLastDeckIndex)
        nameFailure = std::make_exception_ptr(constants::cCardIndexError(static_cast<long>(files.size())));

    // The files are checked side by side (on a dense screen each holds four
    // times the pixels), then stored in order: the first failure is thrown
    // with the pictures before it in place, as a file-by-file load leaves it.
    struct Loaded {
        cPictureFile file;
        std::exception_ptr failure;
    };
    QThreadPool pool;
    // Each task catches its own failure, so blockingMapped returns every result and the failures
    // are looked at in deck order, not in the order the threads met them.
    const QList<Loaded> loaded = QtConcurrent::blockingMapped<QList<Loaded>>(&pool, files, [density](const QString& file) {
        Loaded result;
        try {
            result.file = constants::loadPictureFile(file, density);
        } catch (...) {
            result.failure = std::current_exception();
        }
        return result;
    });
    std::lock_guard<std::mutex> guard(m_decoding);
    // Faces are stored with no decoded picture; a failure at position p leaves 0..p-1 replaced and
    // the later faces as they were.
    for (qsizetype p = 0; p < loaded.size(); ++p) {
        if (loaded[p].failure)
            std::rethrow_exception(loaded[p].failure);
        m_faces[static_cast<std::size_t>(p)] = {loaded[p].file, QImage()};
    }
    if (nameFailure)
        std::rethrow_exception(nameFailure);
}

const QImage& cCardManager::getImage(std::int16_t position) const
{
    if (position < 0 || position > constants::kLastDeckIndex)
        throw constants::cCardIndexError(position);
    std::lock_guard<std::mutex> guard(m_decoding);
    Face& face = m_faces[static_cast<std::size_t>(position)];
    // On the first request the kept bytes are decoded and then dropped, so a face holds either its
    // bytes or its pixels; a face init never filled comes back as a null picture.
    if (face.picture.isNull() && !face.file.isNull()) {
        face.picture = face.file.picture();
        face.file = {};
    }
    return face.picture;
}

void cCardManager::reloadDeuces(const Deck& deck)
{
    DeucePictures pictures;
    // All four pictures are loaded before setDeuces runs, so a cPictureLoadError from any of them
    // leaves the cache untouched.
    for (std::int16_t p = constants::kFirstDeuceIndex; p < constants::kFirstJokerIndex; ++p)
        pictures[static_cast<std::size_t>(p - constants::kFirstDeuceIndex)] =
            constants::loadPicture(pictureFile(deck, p));
    setDeuces(std::move(pictures));
}

cCardManager::DeucePictures cCardManager::loadDeuces(const Deck& deck, bool wild)
{
    return loadDeuces(deck, wild, constants::pictureDensity());
}

cCardManager::DeucePictures cCardManager::loadDeuces(const Deck& deck, bool wild, qreal density)
{
    DeucePictures pictures;
    for (std::int16_t p = constants::kFirstDeuceIndex; p < constants::kFirstJokerIndex; ++p) {
        const auto& card = deck[static_cast<std::size_t>(p)];
        if (!card)
            throw constants::cCardIndexError(p);
        // The name comes from a new card with the wild or natural value and the slot card's suit,
        // so the deck need not change before loading.
        const cCard deuce(wild ? cCard::kWildValue : cCard::kDeuce, card->getSuit());
        pictures[static_cast<std::size_t>(p - constants::kFirstDeuceIndex)] = constants::loadPicture(
            QStringLiteral("Cards/") + QString::fromStdString(deuce.toString()) + QStringLiteral(".gif"), density);
    }
    return pictures;
}

void cCardManager::setDeuces(DeucePictures pictures)
{
    std::lock_guard<std::mutex> guard(m_decoding);
    // These faces hold pixels and no bytes, so getImage returns them without decoding.
    for (std::size_t i = 0; i < pictures.size(); ++i)
        m_faces[constants::kFirstDeuceIndex + i] = {cPictureFile(), std::move(pictures[i])};
}
