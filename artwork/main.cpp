// Draws the game's pictures and sounds into the folder given on the command
// line: quintara_artwork <game folder> [<svg card deck> [<DejaVu font folder>]].
// The deck and the fonts default to those the build was configured with.

#include "drawing/Canvas.h"
#include "drawing/PayTableContent.h"
#include "drawing/cArtText.h"
#include "drawing/cBannerArtist.h"
#include "cButtonArtist.h"
#include "cCardArtist.h"
#include "cGifWriter.h"
#include "drawing/cPayTableArtist.h"
#include "cSoundArtist.h"
#include "cWindowArtist.h"
#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "evaluation/HandNames.h"
#include "payouts/PayTables.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <array>
#include <cstdio>
#include <exception>
#include <future>
#include <utility>

namespace {

// The folder's path with a trailing slash, created when missing.
QString makeFolder(const QDir& out, const QString& folder)
{
    // mkpath also succeeds when the folder exists, so reruns write over the old files.
    if (!out.mkpath(folder))
        throw std::runtime_error("cannot create " + out.filePath(folder).toStdString());
    // The trailing slash lets callers append bare file names.
    return out.filePath(folder) + QLatin1Char('/');
}

void savePng(const QImage& image, const QString& path)
{
    // The failure becomes an exception, so main reports it and exits with 1.
    if (!image.save(path, "PNG"))
        throw std::runtime_error("cannot write " + path.toStdString());
}

// Every picture the windows show is written twice: at its size in the
// window's layout (path) and drawn afresh at twice that size beside it
// ("name@2x.gif"), which the game shows on screens of a higher pixel density.
constexpr std::array<int, 2> kScales{1, 2};

template <typename Draw>
void writeGif(const QString& path, Draw draw, cGifWriter::Smoothing smoothing = cGifWriter::Smoothing::None)
{
    // draw runs afresh for each scale, so the 2x file is a new drawing rather than an enlarged
    // copy. scaledName gives each file's name.
    for (const int scale : kScales)
        cGifWriter::write(draw(scale), drawing::scaledName(path, scale), smoothing);
}

template <typename Draw>
void writePng(const QString& path, Draw draw)
{
    for (const int scale : kScales)
        savePng(draw(scale), drawing::scaledName(path, scale));
}

void writeCards(const QDir& out, const cCardArtist& cards)
{
    const QString folder = makeFolder(out, QStringLiteral("Cards"));
    // Fills the deck that cardAt reads. writeSmallCards does not call this and runs after it in
    // main.
    constants::buildDeck();
    for (long i = 0; i <= constants::kLastDeckIndex; ++i) {
        const cCard& card = constants::cardAt(i);
        writeGif(folder + QString::fromStdString(card.toString()) + ".gif",
                 [&](int scale) { return cards.face(card, scale); });
    }
    // The deuces once more, as the wild cards of the deuces games.
    constants::setDeucesWild(true, constants::kLastDeckIndex);
    // Written while deuces are wild, so each deuce is named and drawn as the wild card. The range
    // runs from the first deuce up to, but not including, the first joker.
    for (long i = constants::kFirstDeuceIndex; i < constants::kFirstJokerIndex; ++i) {
        const cCard& card = constants::cardAt(i);
        writeGif(folder + QString::fromStdString(card.toString()) + ".gif",
                 [&](int scale) { return cards.face(card, scale); });
    }
    // Switched off again so the steps that follow start from plain deuces.
    constants::setDeucesWild(false, constants::kLastDeckIndex);
    writeGif(folder + "back.gif", [&](int scale) { return cards.back(scale); });
}

// The smaller cards of the other hands of a deal played on several hands.
void writeSmallCards(const QDir& out, const cCardArtist& cards)
{
    // mkpath creates both Cards and Cards/small when they are missing.
    const QString folder = makeFolder(out, QStringLiteral("Cards/small"));
    for (long i = 0; i <= constants::kLastDeckIndex; ++i) {
        const cCard& card = constants::cardAt(i);
        writeGif(folder + QString::fromStdString(card.toString()) + ".gif",
                 [&](int scale) { return cards.smallFace(card, scale); });
    }
    constants::setDeucesWild(true, constants::kLastDeckIndex);
    for (long i = constants::kFirstDeuceIndex; i < constants::kFirstJokerIndex; ++i) {
        const cCard& card = constants::cardAt(i);
        writeGif(folder + QString::fromStdString(card.toString()) + ".gif",
                 [&](int scale) { return cards.smallFace(card, scale); });
    }
    constants::setDeucesWild(false, constants::kLastDeckIndex);
    writeGif(folder + "back.gif", [&](int scale) { return cards.smallBack(scale); });
}

void writeBanners(const QDir& out)
{
    const QString folder = makeFolder(out, QStringLiteral("Cards"));
    // Each banner is named by its hand name and sits in Cards beside the card faces.
    for (std::string_view name : handname::kAll) {
        const QString text = QString::fromUtf8(name.data(), qsizetype(name.size()));
        writeGif(folder + text + ".gif", [&](int scale) { return cBannerArtist::banner(text, scale); });
    }
}

// Each game's selector has a colour of its own, so that the row reads at a glance.
QColor selectorColour(std::size_t game)
{
    static const std::array<QColor, 8> colours{
        QColor(30, 80, 200),  QColor(20, 140, 150), QColor(150, 40, 170), QColor(200, 40, 60),
        QColor(210, 110, 0),  QColor(120, 70, 30),  QColor(40, 140, 40),  QColor(150, 125, 10),
    };
    // The modulo keeps any game index in range, so a ninth game would reuse the first colour.
    return colours[game % colours.size()];
}

void writeButtons(const QDir& out)
{
    const QString folder = makeFolder(out, QStringLiteral("buttons"));
    for (std::size_t i = 0; i < constants::kGames.size(); ++i) {
        const constants::GameInfo& game = constants::kGames[i];
        const QString name = QString::fromUtf8(game.name.data(), qsizetype(game.name.size()));
        // Up is drawn for the unpressed file and Down for the pressed one, with both names coming
        // from selectorPictureFile.
        for (const auto& [state, pressed] : {std::pair{cButtonArtist::State::Up, false},
                                              std::pair{cButtonArtist::State::Down, true}}) {
            writeGif(folder + QString::fromStdString(constants::selectorPictureFile(game, pressed)),
                     [&](int scale) { return cButtonArtist::selector(name, selectorColour(i), state, scale); });
        }
    }
    // The hold button has three pictures, one per state, under fixed names.
    for (const auto& [state, file] : {std::pair{cButtonArtist::State::Up, "holdbutton-up.gif"},
                                      std::pair{cButtonArtist::State::Down, "holdbutton-down.gif"},
                                      std::pair{cButtonArtist::State::Disabled, "holdbutton-disabled.gif"}})
        writeGif(folder + QLatin1String(file), [&](int scale) { return cButtonArtist::holdButton(state, scale); });
}

void writePayTables(const QDir& out)
{
    for (const constants::GameInfo& game : constants::kGames) {
        // The catalogue's folder ends in a slash; makeFolder adds its own.
        QString relative = QString::fromUtf8(game.payTableFolder.data(), qsizetype(game.payTableFolder.size()));
        // Every trailing slash is removed, so "x//" becomes "x".
        while (relative.endsWith(QLatin1Char('/')))
            relative.chop(1);
        const QString folder = makeFolder(out, relative);
        for (std::int16_t bet = constants::kMinBet; bet <= constants::kMaxBet; ++bet) {
            // The content is built once per bet, outside the lambda, and shared by both scales.
            // Bet N is written as Npay.gif.
            const drawing::PayTableContent content = drawing::payTableContent(game, bet);
            writeGif(folder + QString::number(bet) + "pay.gif",
                     [&](int scale) { return cPayTableArtist::picture(content, scale); });
        }
    }
}

void writeWindowDesign(const QDir& out, const cCardArtist& cards)
{
    const QString folder = makeFolder(out, QStringLiteral("images"));
    const cWindowArtist window(cards);
    writeGif(folder + "background.gif", [](int scale) { return cWindowArtist::background(scale); });
    writeGif(folder + "hold.gif", [](int scale) { return cWindowArtist::holdMarker(scale); });
    // Only the About logo, which holds scaled card faces and gradients, is written with dithering.
    writeGif(folder + "about-logo.gif", [&](int scale) { return window.aboutLogo(scale); },
             cGifWriter::Smoothing::Dither);
    // icon takes a pixel size, so the scale is folded into it, giving 48 and 96 pixels.
    writePng(folder + "icon.png", [&](int scale) { return window.icon(48 * scale); });
    for (int size : {64, 128, 256})
        savePng(window.icon(size), folder + "icon-" + QString::number(size) + ".png");
    writePng(folder + "about-icon.png", [](int scale) { return cWindowArtist::aboutIcon(scale); });
}

}  // namespace

int main(int argc, char* argv[])
{
    // Nothing is shown: draw off screen whatever display the build runs under.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform variable is set above, before this constructor, which is when Qt picks its
    // platform plugin.
    QGuiApplication app(argc, argv);
    // One to three arguments after the program name are accepted.
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s <game folder> [<svg card deck> [<font folder>]]\n", argv[0]);
        return 2;
    }
    // Defaults come from the build's QUINTARA_CARD_DECK and QUINTARA_FONT_DIR macros.
    const QString deckFile = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(QUINTARA_CARD_DECK);
    const QString fontDir = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral(QUINTARA_FONT_DIR);
    try {
        QElapsedTimer clock;
        clock.start();
        const QDir out(QString::fromLocal8Bit(argv[1]));
        // The output folder is created before the sound thread starts writing into it.
        if (!out.mkpath(QStringLiteral(".")))
            throw std::runtime_error("cannot create " + out.path().toStdString());
        // Fonts are loaded before any picture draws text.
        if (!cArtText::loadFonts(fontDir))
            throw std::runtime_error("DejaVu fonts missing in " + fontDir.toStdString());

        // The sounds need nothing of Qt's painting: they are made on a
        // second thread while the pictures are drawn.
        std::future<qint64> sounds = std::async(std::launch::async, [folder = out.path()] {
            QElapsedTimer soundClock;
            soundClock.start();
            // The lambda holds its own copy of the path string and builds a separate QDir from it.
            cSoundArtist::writeAll(QDir(folder));
            return soundClock.elapsed();
        });
        // The deck is loaded after the sound thread has started, so its loading overlaps the
        // sounds.
        const cCardArtist cards(deckFile);
        writeCards(out, cards);
        writeSmallCards(out, cards);
        writeBanners(out);
        writeButtons(out);
        writePayTables(out);
        writeWindowDesign(out, cards);
        const qint64 pictureMs = clock.elapsed();
        // get waits for the sound thread and rethrows any exception from it, which the catch below
        // turns into exit code 1. If a picture step throws first, the future's destructor waits
        // for the thread during unwinding.
        const qint64 soundMs = sounds.get();
        // The total includes the wait for the sounds, so it is at least the longer of the two
        // parts.
        std::printf("artwork written to %s in %lld ms (pictures %lld ms, sounds %lld ms, side by side)\n",
                    qPrintable(out.absolutePath()), static_cast<long long>(clock.elapsed()),
                    static_cast<long long>(pictureMs), static_cast<long long>(soundMs));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quintara_artwork: %s\n", e.what());
        return 1;
    }
    return 0;
}
