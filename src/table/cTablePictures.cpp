#include "table/cTablePictures.h"

#include "assets/LoadPicture.h"
#include "assets/cPictureLoadError.h"

namespace {

const QString kBackgroundFile = QStringLiteral("images/background.gif");
const QString kHoldMarkFile = QStringLiteral("images/hold.gif");
const QString kCardBackFile = QStringLiteral("Cards/back.gif");

}  // namespace

cTablePictures::cTablePictures(qreal density) : m_density(density > 0 ? density : 1.0) {}

QStringList cTablePictures::startupFiles(const QString& payTableFile)
{
    QStringList files{kBackgroundFile, kHoldMarkFile};
    files += constants::buttonPictureFiles();
    files.append(kCardBackFile);
    // The pay table is painted first; the faces are only checked until the
    // first deal.
    files.append(payTableFile);
    files += cCardManager::pictureFiles(constants::freshDeck());
    return files;
}

void cTablePictures::readAhead(const QStringList& startupFiles)
{
    constants::readAhead(startupFiles, cCardManager::pictureFiles(constants::freshDeck()));
}

QImage cTablePictures::read(const QString& file) const
{
    return constants::loadPicture(file, m_density);
}

void cTablePictures::readDesign()
{
    const auto design = [this](const QString& file) {
        try {
            return read(file);
        } catch (const cPictureLoadError&) {
            return QImage();  // the window's own decoration: plain colour without it
        }
    };
    m_background = design(kBackgroundFile);
    m_holdMark = design(kHoldMarkFile);
}

void cTablePictures::readCardBack()
{
    m_cardBack = read(kCardBackFile);
}

void cTablePictures::readCards(const cCardManager::Deck& deck)
{
    auto cards = std::make_unique<cCardManager>();
    cards->init(deck, m_density);
    m_cards = std::move(cards);
}

QString cTablePictures::faceFile(const cCard& face)
{
    return QStringLiteral("Cards/") + QString::fromStdString(face.toString()) + QStringLiteral(".gif");
}

const QImage& cTablePictures::face(std::int16_t position, const cCard& face) const
{
    const auto other = m_faces.find(faceFile(face));
    if (other != m_faces.end())
        return other->second;
    return m_cards->getImage(position);
}

cTablePictures cTablePictures::load(qreal density, const cCardManager::Deck& deck, const OnShow& onShow)
{
    cTablePictures set(density);
    set.readDesign();
    constants::loadButtonPictures(set.m_buttons, set.m_density);
    set.readCardBack();
    set.readCards(deck);
    if (!onShow.payTableFile.isEmpty())
        set.m_payTable = set.read(onShow.payTableFile);
    if (!onShow.bannerFile.isEmpty())
        set.m_banner = set.read(onShow.bannerFile);
    // A face on show that the cache holds under another name.
    const QStringList cached = cCardManager::pictureFiles(deck);
    for (const cCard& face : onShow.faces) {
        const QString file = faceFile(face);
        if (!cached.contains(file) && set.m_faces.find(file) == set.m_faces.end())
            set.m_faces.emplace(file, set.read(file));
    }
    return set;
}
