// Pay-table pictures drawn while the game runs: the same pictures as the
// generated files for the designed tables, at 1x and 2x, and a variant's or
// a player's table drawn in that style with its own amounts.

#include "drawing/PayTablePicture.h"
#include "drawing/cPayTableArtist.h"
#include "evaluation/GameCatalogue.h"
#include "payouts/cGame.h"
#include "paytables/PayVariants.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

const QDir kGame(QStringLiteral(QUINTARA_GAME_DIR));

QImage generated(const constants::GameInfo& game, int bet, int scale)
{
    QString path = QString::fromUtf8(game.payTableFolder.data(), qsizetype(game.payTableFolder.size())) +
                   QStringLiteral("%1pay%2.gif").arg(bet).arg(scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale));
    return QImageReader(kGame.filePath(path)).read().convertToFormat(QImage::Format_RGB32);
}

// Mean difference per colour channel, 0 to 255.
double meanDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

// The rows of pixels in which two pictures of one size differ.
std::pair<int, int> differingRows(const QImage& a, const QImage& b)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

QImage drawn(const std::string& title, const cPayTable& table, int bet, qreal ratio)
{
    return drawing::payTablePicture(title, table, static_cast<std::int16_t>(bet), ratio).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TEST(PayTablePicture, DrawsTheDesignedTablesAsTheGeneratedFilesShowThem)
{
    // The files went through a GIF palette; what is drawn now has every
    // colour, so the two agree up to that rounding.
    for (const constants::GameInfo& game : constants::kGames) {
        for (int bet : {1, 5}) {
            for (int scale : {1, 2}) {
                const QImage file = generated(game, bet, scale);
                const QImage now = drawn(std::string(game.name), constants::designedGame(game.code).payTable, bet, scale);
                ASSERT_FALSE(file.isNull()) << game.name;
                ASSERT_EQ(now.size(), file.size()) << game.name << " " << bet << " " << scale;
                EXPECT_LT(meanDifference(now, file), 1.5) << game.name << " bet " << bet << " at " << scale << "x";
            }
        }
    }
}

TEST(PayTablePicture, AVariantDiffersOnlyInTheLinesItPaysDifferently)
{
    const constants::GameInfo& jacks = *constants::findGame(constants::kJacksOrBetter);
    const cGame eightFive = paytables::gameOf(*paytables::findVariant(jacks.code, "8/5"));
    for (int scale : {1, 2}) {
        const QImage designed = drawn("Jacks or Better", constants::designedGame(jacks.code).payTable, 5, scale);
        const QImage variant = drawn("Jacks or Better", eightFive.payTable, 5, scale);
        // Full House and Flush are the fourth and fifth lines: below the
        // 52-pixel header, 21 to 25 pixels each.
        const auto [first, last] = differingRows(designed, variant);
        ASSERT_GE(first, 0) << "the amounts differ";
        EXPECT_GT(first, (52 + 3 * 21) * scale) << scale << "x";
        EXPECT_LT(last, (52 + 5 * 25) * scale) << scale << "x";
    }
}

TEST(PayTablePicture, AnyTableAnyTitleAndAnyPixelRatio)
{
    // A player's table paying 10,000 per credit for the royal: 50,000 at five
    // credits, in full.
    const std::vector<std::int16_t> pays{10000, 50, 25, 9, 6, 4, 3, 2, 1};
    const cPayTable own = paytables::payTableWith(constants::kJacksOrBetter, pays);
    const QImage big = drawn("Jacks or Better: My Riverside Machine", own, 5, 1);
    EXPECT_EQ(big.width(), cPayTableArtist::kWidth);
    EXPECT_EQ(big.height(), cPayTableArtist::height());
    EXPECT_NE(big, drawn("Jacks or Better", own, 5, 1)) << "the title is drawn";

    const QImage fractional = drawing::payTablePicture("Deuces Wild", constants::designedGame(constants::kDeucesWild).payTable, 3, 1.5);
    EXPECT_EQ(fractional.width(), qRound(cPayTableArtist::kWidth * 1.5));
    EXPECT_EQ(fractional.height(), qRound(cPayTableArtist::height() * 1.5));
    EXPECT_DOUBLE_EQ(fractional.devicePixelRatio(), 1.5);

    EXPECT_THROW(drawing::payTablePicture("x", own, 0, 1), std::invalid_argument);
    EXPECT_THROW(drawing::payTablePicture("x", own, 6, 1), std::invalid_argument);
    EXPECT_THROW(drawing::payTablePicture("x", own, 1, 0.5), std::invalid_argument);
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
