// Every picture and sound the game reads is in the game folder after the
// build, decodes, and has the size, format and length the game expects.

#include "evaluation/HandNames.h"
#include "evaluation/SoundCatalogue.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

// Every path in these tests is resolved against this folder, taken from the QUINTARA_GAME_DIR
// macro.
const QDir kGame(QStringLiteral(QUINTARA_GAME_DIR));

// What one picture file must be. A height of 0 switches expectPicture to accepting any height from
// 1 to maxHeight. The format is compared with the name QImageReader reports, such as "gif" or
// "png".
struct Picture {
    QString path;  // relative to the game folder
    int width;
    int height;    // 0: any height up to maxHeight
    int maxHeight = 0;
    const char* format = "gif";
};

// The ASSERTs end only this helper, so a caller looping over many pictures goes on to the next one
// after a missing or undecodable file.
void expectPicture(const Picture& expected)
{
    SCOPED_TRACE(expected.path.toStdString());
    const QString path = kGame.filePath(expected.path);
    ASSERT_TRUE(QFileInfo::exists(path)) << "missing";
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray(expected.format));
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.width(), expected.width);
    if (expected.height > 0) {
        EXPECT_EQ(image.height(), expected.height);
    } else {
        EXPECT_GT(image.height(), 0);
        EXPECT_LE(image.height(), expected.maxHeight);
    }
}

// The length is passed explicitly because a string_view need not end in a NUL.
QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

// Four suits of thirteen values plus the wild deuce named 16 make 56. The two jokers and the back
// bring it to 59, and each must be 93 x 136.
TEST(ArtworkFiles, CardPicturesHaveTheCardBoxSize)
{
    std::vector<QString> names;
    for (const char* suit : {"s", "h", "d", "c"}) {
        for (int value = 1; value <= 13; ++value)
            names.push_back(QString::number(value) + QLatin1String(suit));
        names.push_back(QStringLiteral("16") + QLatin1String(suit));  // wild deuce
    }
    for (const char* other : {"15j", "16j", "back"})
        names.push_back(QLatin1String(other));
    ASSERT_EQ(names.size(), 59u);
    for (const QString& name : names)
        expectPicture({QStringLiteral("Cards/") + name + QStringLiteral(".gif"), 93, 136});
}

TEST(ArtworkFiles, WildDeucesAndJokersAreDrawnApart)
{
    // A wild deuce must not look like its natural deuce, nor one joker like
    // the other.
    for (const auto& [a, b] : std::vector<std::pair<const char*, const char*>>{
             {"2s", "16s"}, {"2h", "16h"}, {"2d", "16d"}, {"2c", "16c"}, {"15j", "16j"}}) {
        SCOPED_TRACE(std::string(a) + " / " + b);
        const QImage first(kGame.filePath(QStringLiteral("Cards/%1.gif").arg(QLatin1String(a))));
        const QImage second(kGame.filePath(QStringLiteral("Cards/%1.gif").arg(QLatin1String(b))));
        ASSERT_FALSE(first.isNull());
        ASSERT_FALSE(second.isNull());
        // Counts pixels whose colours differ by more than 90, summed over the three channels. More
        // than a tenth must differ, which for a 93 x 136 card means over 1,264 of its 12,648
        // pixels.
        int differing = 0;
        for (int y = 0; y < first.height(); ++y) {
            for (int x = 0; x < first.width(); ++x) {
                const QRgb p = first.pixel(x, y), q = second.pixel(x, y);
                // Example: (200, 40, 40) against (120, 40, 40) differs by 80 and is not counted;
                // against (100, 40, 40) it differs by 100 and is counted.
                if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 90)
                    ++differing;
            }
        }
        EXPECT_GT(differing, first.width() * first.height() / 10);
    }
}

// Each name in the hand-name list needs a 329 x 57 banner named after it in the Cards folder.
TEST(ArtworkFiles, OneBannerPerHandName)
{
    for (std::string_view name : handname::kAll)
        expectPicture({QStringLiteral("Cards/") + fromView(name) + QStringLiteral(".gif"), 329, 57});
}

// Eight game selectors, each in a released and a pressed picture of 65 x 48, and the hold button's
// three states at 56 x 32.
TEST(ArtworkFiles, SelectorAndHoldButtonPictures)
{
    for (const char* selector : {"2sAndJokers", "2xBonusPoker", "2xJokerPoker", "BonusPoker", "DeucesWild",
                                 "JacksOrBetter", "JokerPoker", "TensOrBetter"}) {
        expectPicture({QStringLiteral("buttons/%1.gif").arg(QLatin1String(selector)), 65, 48});
        expectPicture({QStringLiteral("buttons/%1-down.gif").arg(QLatin1String(selector)), 65, 48});
    }
    for (const char* hold : {"holdbutton-up", "holdbutton-down", "holdbutton-disabled"})
        expectPicture({QStringLiteral("buttons/%1.gif").arg(QLatin1String(hold)), 56, 32});
}

TEST(ArtworkFiles, PressedSelectorsLookDifferent)
{
    for (const char* selector : {"2sAndJokers", "JacksOrBetter"}) {
        const QImage up(kGame.filePath(QStringLiteral("buttons/%1.gif").arg(QLatin1String(selector))));
        const QImage down(kGame.filePath(QStringLiteral("buttons/%1-down.gif").arg(QLatin1String(selector))));
        ASSERT_FALSE(up.isNull());
        // Both are converted to RGB32 so the comparison is of colours, not of palettes or stored
        // formats that may differ while showing the same picture.
        EXPECT_NE(up.convertToFormat(QImage::Format_RGB32), down.convertToFormat(QImage::Format_RGB32)) << selector;
    }
}

namespace {

// Strong red, fairly strong green and little blue. (230, 180, 60) is gold, while white fails on
// its blue and a dark rim fails on its red.
bool isGold(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) > 150 && qBlue(c) < 110;
}

// Of the pixels on a selector's outer ring (its outermost `ring` pixels),
// the share that are gold.
double goldRingShare(const QImage& image, int ring)
{
    int gold = 0;
    int all = 0;
    // The rounded corners show the felt: the ring is read along the straight
    // parts of the edges.
    const int corner = image.width() / 6;
    // Only the straight stretches count. A 65 x 48 selector has a corner of 10, so columns 10 to
    // 54 are read on top and bottom and rows 10 to 37 on the sides; with a ring of 2 that gives
    // 292 samples.
    for (int x = corner; x < image.width() - corner; ++x) {
        for (int d = 0; d < ring; ++d) {
            gold += isGold(image.pixel(x, d)) + isGold(image.pixel(x, image.height() - 1 - d));
            all += 2;
        }
    }
    for (int y = corner; y < image.height() - corner; ++y) {
        for (int d = 0; d < ring; ++d) {
            gold += isGold(image.pixel(d, y)) + isGold(image.pixel(image.width() - 1 - d, y));
            all += 2;
        }
    }
    return double(gold) / all;
}

}  // namespace

TEST(ArtworkFiles, ChosenSelectorsAreFramedInGoldAtBothSizes)
{
    // The pressed picture is also the chosen game's: a gold frame marks it,
    // where the released picture has a dark rim.
    for (const char* selector : {"2sAndJokers", "2xBonusPoker", "2xJokerPoker", "BonusPoker", "DeucesWild",
                                 "JacksOrBetter", "JokerPoker", "TensOrBetter"}) {
        // The 2x pictures carry an @2x suffix and are read with a ring twice as deep, 4 pixels
        // instead of 2, so the band grows with the picture.
        for (const int scale : {1, 2}) {
            const QString suffix = scale == 1 ? QString() : QStringLiteral("@2x");
            SCOPED_TRACE(std::string(selector) + " at " + std::to_string(scale) + "x");
            const QImage up(kGame.filePath(QStringLiteral("buttons/%1%2.gif").arg(QLatin1String(selector), suffix)));
            const QImage down(
                kGame.filePath(QStringLiteral("buttons/%1-down%2.gif").arg(QLatin1String(selector), suffix)));
            ASSERT_FALSE(up.isNull());
            ASSERT_FALSE(down.isNull());
            const double framed = goldRingShare(down, 2 * scale);
            const double raised = goldRingShare(up, 2 * scale);
            EXPECT_GT(framed, 0.6) << "released " << raised;
            EXPECT_LT(raised, 0.3) << "pressed " << framed;
        }
    }
}

TEST(ArtworkFiles, SuitsUnderThePayTableHaveTheirColours)
{
    // Spade, heart, diamond and club, left to right under the pay table:
    // spades and clubs black, hearts and diamonds red.
    const QImage background(kGame.filePath(QStringLiteral("images/background.gif")));
    ASSERT_FALSE(background.isNull());
    const bool red[] = {false, true, true, false};
    for (int i = 0; i < 4; ++i) {
        int redPixels = 0;
        int blackPixels = 0;
        // Suit i is read from a 44 x 44 square, rows 326 to 369 and columns 622 + 44i to 665 +
        // 44i. The heart, i = 1, spans columns 666 to 709.
        for (int y = 326; y < 370; ++y) {
            for (int x = 622 + 44 * i; x < 666 + 44 * i; ++x) {
                const QRgb c = background.pixel(x, y);
                // Red means R above 150 with G and B below 70; black means all three below 50.
                // Pixels in neither, such as gold, count for neither.
                redPixels += qRed(c) > 150 && qGreen(c) < 70 && qBlue(c) < 70;
                blackPixels += qRed(c) < 50 && qGreen(c) < 50 && qBlue(c) < 50;
            }
        }
        SCOPED_TRACE("suit " + std::to_string(i) + ": " + std::to_string(redPixels) + " red, " +
                     std::to_string(blackPixels) + " black pixels");
        // The glyph's own colour, not its dark shadow or gold edge, wins.
        const int own = red[i] ? redPixels : blackPixels;
        const int other = red[i] ? blackPixels : redPixels;
        // At least 100 of the square's 1,936 pixels must be the suit's own colour, and they must
        // outnumber the other colour more than three to one.
        EXPECT_GT(own, 100);
        EXPECT_GT(own, 3 * other);
    }
}

TEST(ArtworkFiles, FivePayTablesPerGameFolder)
{
    // Eight folders with five bets each make 40 pictures, all 201 wide. A height of 0 with a
    // maximum of 309 lets each table have any height from 1 to 309.
    for (const char* folder : {"JacksOrBetterPays", "BonusPays", "DoubleBonusPays", "JokerPokerPays",
                               "DoubleJokerPokerPays", "TensOrBetterPays", "DeucesWildPays", "DeucesAndJokerPays"}) {
        for (int bet = 1; bet <= 5; ++bet)
            expectPicture({QStringLiteral("PayTables/%1/%2pay.gif").arg(QLatin1String(folder)).arg(bet), 201, 0, 309});
    }
}

TEST(ArtworkFiles, WindowDesignPictures)
{
    // The PNG icons set maxHeight to 0 only to reach the format field. Their height is above 0, so
    // it is checked exactly.
    for (const Picture& p : std::vector<Picture>{
             {QStringLiteral("images/background.gif"), 833, 466},
             {QStringLiteral("images/hold.gif"), 82, 30},
             {QStringLiteral("images/about-logo.gif"), 177, 193},
             {QStringLiteral("images/icon.png"), 48, 48, 0, "png"},
             {QStringLiteral("images/icon-64.png"), 64, 64, 0, "png"},
             {QStringLiteral("images/icon-128.png"), 128, 128, 0, "png"},
             {QStringLiteral("images/icon-256.png"), 256, 256, 0, "png"},
             {QStringLiteral("images/about-icon.png"), 48, 48, 0, "png"},
         })
        expectPicture(p);
}

namespace {

// The longest a file of a category may last: the quitting sound holds up
// the closing window.
double maxSeconds(std::string_view category)
{
    // Only a category named exactly "quitting" gets the 1.5 second limit; every other category
    // gets 4 seconds.
    return category == "quitting" ? 1.5 : 4.0;
}

QString soundFile(const constants::SoundCategory& category, int number)
{
    // The folder string ends in a slash, as the catalogue test below requires, so folder "big
    // win/" and number 12 give Sounds/big win/12.wav.
    return kGame.filePath(QStringLiteral("Sounds/%1%2.wav")
                              .arg(QString::fromLatin1(category.folder.data(), qsizetype(category.folder.size())))
                              .arg(number));
}

// info starts zeroed, which sf_open expects for reading and which leaves frames at 0 when the file
// cannot be opened. samples holds the interleaved frames as doubles.
struct Wave {
    SF_INFO info{};
    std::vector<double> samples;
};

Wave readWave(const QString& path)
{
    Wave wave;
    const QByteArray name = path.toLocal8Bit();
    // The deleter is sf_close, so the file is closed on both returns below.
    std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> file(sf_open(name.constData(), SFM_READ, &wave.info), sf_close);
    if (!file)
        return wave;
    // Reserves room for frames times channels, with at least one channel, then shrinks to the
    // number of items sf_read_double actually delivers.
    wave.samples.resize(std::size_t(wave.info.frames) * std::size_t(std::max(1, wave.info.channels)));
    wave.samples.resize(std::size_t(sf_read_double(file.get(), wave.samples.data(), sf_count_t(wave.samples.size()))));
    return wave;
}

// How alike two sounds are, from -1 to 1, compared sample by sample over the
// shorter one's length.
double likeness(const std::vector<double>& a, const std::vector<double>& b)
{
    // The cosine of the angle between the two sample vectors over their common prefix. Identical
    // sounds give 1, and one the negative of the other gives -1.
    const std::size_t n = std::min(a.size(), b.size());
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += a[i] * b[i];
        aa += a[i] * a[i];
        bb += b[i] * b[i];
    }
    // If either prefix is all silence, the pair counts as fully alike, 1.0.
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 1.0;
}

}  // namespace

TEST(ArtworkFiles, SoundCatalogueHasTheSevenFoldersOfTheGame)
{
    std::set<std::string_view> folders;
    for (const constants::SoundCategory& category : constants::kSoundCategories)
        folders.insert(category.folder);
    EXPECT_EQ(folders, (std::set<std::string_view>{"startup/", "quitting/", "big win/", "small win/", "nothing/",
                                                  "reset creds/", "misc/"}));
}

TEST(ArtworkFiles, SoundsAreAudibleMono16BitWavesOfTheirLength)
{
    int files = 0;
    for (const constants::SoundCategory& category : constants::kSoundCategories) {
        // Numbers run from first to last inclusive. files counts each one visited, so the total
        // below checks the catalogue's sizes.
        for (int n = category.first; n <= category.last(); ++n, ++files) {
            const QString path = soundFile(category, n);
            SCOPED_TRACE(path.toStdString());
            const Wave wave = readWave(path);
            // Zero frames means readWave could not open the file; the assertion stops the whole
            // test there.
            ASSERT_GT(wave.info.frames, 0) << "missing or unreadable";
            EXPECT_EQ(wave.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
            EXPECT_EQ(wave.info.channels, 1);
            // A file of 33,075 frames at 22,050 Hz lasts 1.5 seconds, the quitting limit.
            const double seconds = double(wave.info.frames) / wave.info.samplerate;
            EXPECT_GE(seconds, 0.15);
            EXPECT_LE(seconds, maxSeconds(category.name));

            // sf_read_double scales 16-bit samples into -1 to 1, so a peak of 1.0 is full scale.
            // The peak must lie above 0.2 and below 1.0, and the root mean square above 0.03.
            double peak = 0, energy = 0;
            for (double s : wave.samples) {
                peak = std::max(peak, std::abs(s));
                energy += s * s;
            }
            EXPECT_GT(peak, 0.2) << "too quiet";
            EXPECT_LT(peak, 1.0) << "clipped";
            EXPECT_GT(std::sqrt(energy / double(wave.samples.size())), 0.03) << "mostly silent";
        }
    }
    EXPECT_EQ(files, 35 + 35 + 35 + 50 + 70 + 31 + 1 + 5);
}

TEST(ArtworkFiles, NeighbouringSoundsOfACategoryDiffer)
{
    // previous is reset for each category, so a category's first file is only stored, never
    // compared with the last file of the category before.
    for (const constants::SoundCategory& category : constants::kSoundCategories) {
        std::vector<double> previous;
        for (int n = category.first; n <= category.last(); ++n) {
            const QString path = soundFile(category, n);
            std::vector<double> samples = readWave(path).samples;
            ASSERT_FALSE(samples.empty()) << path.toStdString();
            if (!previous.empty()) {
                // A likeness of 0.8 or more between consecutive numbers fails; files further apart
                // are not compared.
                EXPECT_LT(likeness(previous, samples), 0.8) << path.toStdString() << " sounds like the file before it";
            }
            previous = std::move(samples);
        }
    }
}

// The build may run as one user and the game as another (an install copies
// the folders as they are built): every drawn file is as readable as the
// umask lets a new file be.
TEST(ArtworkFiles, EveryFileIsReadableAsTheUmaskAllows)
{
    // umask can only be read by setting it, so it is set to 0 and at once restored to the value
    // returned.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // Others need read permission only when the umask leaves S_IROTH clear; the owner's read bit
    // is always required.
    const bool othersMayRead = (mask & S_IROTH) == 0;
    int checked = 0;
    for (const char* folder : {"Cards", "buttons", "PayTables", "images", "Sounds"}) {
        QDirIterator it(kGame.filePath(QString::fromLatin1(folder)), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo file(it.next());
            SCOPED_TRACE(file.filePath().toStdString());
            EXPECT_TRUE(file.permission(QFileDevice::ReadOwner));
            if (othersMayRead) {
                EXPECT_TRUE(file.permission(QFileDevice::ReadOther));
            }
            ++checked;
        }
    }
    // A floor on the number of files checked, so an empty or misplaced folder cannot pass by
    // finding nothing.
    EXPECT_GT(checked, 400);
}
