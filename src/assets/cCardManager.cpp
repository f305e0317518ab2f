#include "assets/cCardManager.h"

#include "assets/LoadPicture.h"

QString cCardManager::pictureFile(const Deck& deck, std::int16_t position)
{
    if (position < 0 || position > constants::kLastDeckIndex || !deck[static_cast<std::size_t>(position)])
        throw constants::cCardIndexError(position);
    const std::string name = deck[static_cast<std::size_t>(position)]->toString();
    return QStringLiteral("Cards/") + QString::fromStdString(name) + QStringLiteral(".gif");
}

void cCardManager::loadPosition(const Deck& deck, std::int16_t position)
{
    m_images[static_cast<std::size_t>(position)] = constants::loadPicture(pictureFile(deck, position));
}

void cCardManager::init(const Deck& deck)
{
    for (std::int16_t p = 0; p <= constants::kLastDeckIndex; ++p)
        loadPosition(deck, p);
}

const QImage& cCardManager::getImage(std::int16_t position) const
{
    if (position < 0 || position > constants::kLastDeckIndex)
        throw constants::cCardIndexError(position);
    return m_images[static_cast<std::size_t>(position)];
}

void cCardManager::reloadDeuces(const Deck& deck)
{
    for (std::int16_t p = constants::kFirstDeuceIndex; p < constants::kFirstJokerIndex; ++p)
        loadPosition(deck, p);
}
