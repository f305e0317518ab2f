/*
 * Reads and holds the play table's pictures at one density, and names the files they come from so
 * the read-ahead and the later reads agree on the same names. load() fills a whole set in a fixed
 * order (design pictures, buttons, card back, card cache, then what is on show) and returns
 * nothing if a read throws. The start-up instead calls the read steps one by one on a set it
 * keeps. payTablePicture and resultBanner choose between a file and a picture drawn at run time.
 */
#include "table/cTablePictures.h"

#include "assets/LoadPicture.h"
#include "assets/cPictureLoadError.h"
#include "drawing/ResultBanner.h"
#include "evaluation/GameCatalogue.h"
#include "table/cDrawnPayTables.h"
#include "table/cPayTableChoice.h"

namespace {

const QString kBackgroundFile = QStringLiteral("images/background.gif");
const QString kHoldMarkFile = QStringLiteral("images/hold.gif");
const QString kCardBackFile = QStringLiteral("Cards/back.gif");

}  // namespace

// A density of zero or less, or NaN, falls back to 1, so every read has a usable scale.
cTablePictures::cTablePictures(qreal density) : m_density(density > 0 ? density : 1.0) {}

QStringList cTablePictures::startupFiles(const QString& payTableFile)
{
    // The order follows the first paint: window pictures, buttons, card back, then the pay table,
    // with the faces last.
    QStringList files{kBackgroundFile, kHoldMarkFile};
    files += constants::buttonPictureFiles();
    files.append(kCardBackFile);
    // The pay table is painted first; the faces are only checked until the
    // first deal.
    files.append(payTableFile);
    // The faces of a fresh deck, not the current one, so the list is the same at every start-up.
    files += cCardManager::pictureFiles(constants::freshDeck());
    return files;
}

void cTablePictures::readAhead(const QStringList& startupFiles)
{
    // Files absent from this map are left to readAhead's own choice of form.
    QHash<QString, constants::PictureForm> forms;
    // Indexed, the same form readDesign asks for, so the picture read ahead fits the later read.
    forms.insert(kBackgroundFile, constants::PictureForm::Indexed);
    for (const QString& face : cCardManager::pictureFiles(constants::freshDeck()))
        forms.insert(face, constants::PictureForm::Checked);
    constants::readAhead(startupFiles, forms);
}

QImage cTablePictures::read(const QString& file) const
{
    return constants::loadPicture(file, m_density);
}

QString cTablePictures::bannerFile(std::string_view handName)
{
    // The name's size is passed because a string_view need not end in a null; "Full House" gives
    // "Cards/Full House.gif".
    return QStringLiteral("Cards/") + QString::fromUtf8(handName.data(), static_cast<qsizetype>(handName.size()))
           + QStringLiteral(".gif");
}

QImage cTablePictures::resultBanner(std::string_view handName) const
{
    // Only hands with an artwork file are read; any other hand falls through to the drawn banner.
    if (drawing::hasBannerFile(handName))
        return read(bannerFile(handName));
    // A family's hand: drawn as the artwork draws the others, in a few
    // milliseconds, at the density the files come in (1x, or twice the
    // size above 1).
    return drawing::resultBanner(handName, m_density > 1.0 ? 2.0 : 1.0);
}

QString cTablePictures::payTableFile(const QString& folder, std::int16_t shownBet)
{
    // The folder is joined without a separator; bet 0 shows the bet-1 picture, so 0 gives
    // "1pay.gif" and 5 gives "5pay.gif".
    return shownBet == 0 ? folder + QStringLiteral("1pay.gif")
                         : folder + QString::number(shownBet) + QStringLiteral("pay.gif");
}

QImage cTablePictures::payTablePicture(const cPayTableChoice& tables, std::int32_t code, const QString& folder,
                                       std::int16_t shownBet, cDrawnPayTables& drawn, qreal pixelRatio) const
{
    if (tables.designed(code))
        return read(payTableFile(folder, shownBet));
    // Bet 0 is drawn as bet 1, as the file naming does.
    const std::int16_t bet = shownBet == 0 ? std::int16_t{1} : shownBet;
    const cPayTable& table = tables.game(code).payTable;
    const std::string title = tables.title(code);
    QImage picture = drawn.picture(title, table, bet, pixelRatio);
    // A null picture means it is not drawn yet; the caller gets null this time and drawing is
    // requested.
    if (picture.isNull())
        drawn.request(title, table, pixelRatio);
    return picture;
}

void cTablePictures::readDesign()
{
    // Only the design pictures swallow a load error; every other read in the set lets it through.
    const auto design = [this](const QString& file, constants::PictureForm form) {
        try {
            return constants::loadPicture(file, m_density, form);
        } catch (const cPictureLoadError&) {
            return QImage();  // the window's own decoration: plain colour without it
        }
    };
    // The largest picture, only ever painted whole: a byte a pixel.
    m_background = design(kBackgroundFile, constants::PictureForm::Indexed);
    // The hold mark is decoded in full, not indexed like the background.
    m_holdMark = design(kHoldMarkFile, constants::PictureForm::Decoded);
}

void cTablePictures::readCardBack()
{
    m_cardBack = read(kCardBackFile);
}

void cTablePictures::readCards(const cCardManager::Deck& deck)
{
    // Built in a local first, so a throwing init leaves the old cache in m_cards untouched.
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
    // A face read by load() under its own file name wins over the cache's picture at that
    // position.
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
    // An empty file name means no pay table is on show, so nothing is read.
    if (!onShow.payTableFile.isEmpty())
        set.m_payTable = set.read(onShow.payTableFile);
    if (!onShow.bannerName.empty())
        set.m_banner = set.resultBanner(onShow.bannerName);
    // A face on show that the cache holds under another name.
    const QStringList cached = cCardManager::pictureFiles(deck);
    for (const cCard& face : onShow.faces) {
        const QString file = faceFile(face);
        if (!cached.contains(file) && set.m_faces.find(file) == set.m_faces.end())
            set.m_faces.emplace(file, set.read(file));
    }
    return set;
}
