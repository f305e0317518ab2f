// Every picture the windows show has a twice-as-large rendering beside it,
// named with the "@2x" suffix, that shows the same picture drawn afresh at
// that size rather than enlarged.

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

const QDir kGame(QStringLiteral(QUINTARA_GAME_DIR));

QString doubleName(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

// The pictures at layout size: every GIF and PNG of the picture folders
// except the @2x files and the icon theme's fixed sizes (icon-64.png ...).
std::vector<QString> layoutPictures()
{
    std::vector<QString> result;
    for (const char* folder : {"Cards", "buttons", "PayTables", "images"}) {
        QDirIterator it(kGame.filePath(QLatin1String(folder)), {QStringLiteral("*.gif"), QStringLiteral("*.png")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = kGame.relativeFilePath(it.next());
            if (path.contains(QLatin1String("@2x")) || path.startsWith(QLatin1String("images/icon-")))
                continue;
            result.push_back(path);
        }
    }
    return result;
}

QImage read(const QString& relative)
{
    QImageReader reader(kGame.filePath(relative));
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

// The share of 2 x 2 pixel blocks of a picture that are not of one colour: 0
// for a picture enlarged by repeating pixels.
double detailedBlocks(const QImage& image)
{
    int blocks = 0;
    int detailed = 0;
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            ++blocks;
            const QRgb p = image.pixel(x, y);
            if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p || image.pixel(x + 1, y + 1) != p)
                ++detailed;
        }
    }
    return blocks == 0 ? 0 : double(detailed) / blocks;
}

// The mean difference per colour channel between a picture and a twice-as-
// large one averaged down to its size.
double meanDifference(const QImage& small, const QImage& large)
{
    double total = 0;
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}}) {
                const QRgb q = large.pixel(2 * x + dx, 2 * y + dy);
                r += qRed(q);
                g += qGreen(q);
                b += qBlue(q);
            }
            const QRgb p = small.pixel(x, y);
            total += std::abs(qRed(p) - r / 4.0) + std::abs(qGreen(p) - g / 4.0) + std::abs(qBlue(p) - b / 4.0);
        }
    }
    return total / (3.0 * small.width() * small.height());
}

}  // namespace

TEST(HighDensityArtwork, EveryLayoutPictureHasATwiceAsLargeRendering)
{
    const std::vector<QString> pictures = layoutPictures();
    // Cards (59 faces, the back, a banner per hand), buttons, pay tables and the
    // window's own pictures are all there to be checked.
    ASSERT_GE(pictures.size(), 60u + 19u + 40u + 5u);
    for (const QString& path : pictures) {
        SCOPED_TRACE(path.toStdString());
        const QString large = doubleName(path);
        ASSERT_TRUE(QFileInfo::exists(kGame.filePath(large))) << "no " << large.toStdString();
        QImageReader smallReader(kGame.filePath(path));
        QImageReader largeReader(kGame.filePath(large));
        EXPECT_EQ(largeReader.format(), smallReader.format());
        const QSize smallSize = smallReader.size();
        const QSize largeSize = largeReader.size();
        ASSERT_TRUE(smallSize.isValid());
        EXPECT_EQ(largeSize, smallSize * 2);
    }
}

TEST(HighDensityArtwork, NoTwiceAsLargeFileWithoutItsLayoutPicture)
{
    for (const char* folder : {"Cards", "buttons", "PayTables", "images"}) {
        QDirIterator it(kGame.filePath(QLatin1String(folder)), {QStringLiteral("*@2x.*")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QString path = it.next();
            path.remove(QStringLiteral("@2x"));
            EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        }
    }
}

TEST(HighDensityArtwork, LargePicturesShowTheSamePictureInFinerDetail)
{
    // A picture of every kind: card faces (natural, wild, joker), the back, a
    // banner, a selector, a hold button, a pay table and window pictures.
    for (const char* path : {"Cards/1s.gif", "Cards/12h.gif", "Cards/16d.gif", "Cards/15j.gif", "Cards/back.gif",
                             "Cards/Full House.gif", "buttons/JacksOrBetter-down.gif", "buttons/holdbutton-up.gif",
                             "PayTables/DeucesWildPays/3pay.gif", "images/background.gif", "images/hold.gif",
                             "images/about-logo.gif"}) {
        SCOPED_TRACE(path);
        const QImage small = read(QLatin1String(path));
        const QImage large = read(doubleName(QLatin1String(path)));
        ASSERT_FALSE(small.isNull());
        ASSERT_EQ(large.size(), small.size() * 2);
        // Drawn afresh: edges and lettering fall between the layout pixels.
        EXPECT_GT(detailedBlocks(large), 0.02);
        // And yet the same picture: averaged down it is close to the 1x one
        // (a different card or game would differ by far more).
        EXPECT_LT(meanDifference(small, large), 12.0);
    }
}

TEST(HighDensityArtwork, MeasuresTellDifferentPicturesApart)
{
    // The checks above would notice a large picture of another card, and
    // one that merely repeats the 1x pixels.
    const QImage ace = read(QStringLiteral("Cards/1s.gif"));
    const QImage kingLarge = read(QStringLiteral("Cards/13c@2x.gif"));
    EXPECT_GT(meanDifference(ace, kingLarge), 12.0);
    const QImage doubled = ace.scaled(ace.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_EQ(detailedBlocks(doubled), 0.0);
}
