// The generator repeats itself: a second run writes exactly the bytes the
// build wrote.

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// Maps each readable file under the five folders, keyed by its path relative to root, to its
// SHA-256. A file that cannot be opened is left out, and so shows up as not written again or as a
// size mismatch.
std::map<QString, QByteArray> digests(const QString& root)
{
    std::map<QString, QByteArray> result;
    const QDir base(root);
    for (const char* folder : {"Cards", "buttons", "PayTables", "images", "Sounds"}) {
        QDirIterator it(base.filePath(QLatin1String(folder)), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            result[base.relativeFilePath(path)] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
        }
    }
    return result;
}

}  // namespace

TEST(ArtworkGenerator, SecondRunWritesTheSameBytes)
{
    // The scratch folder is removed when QTemporaryDir goes out of scope.
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    QProcess generator;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the generator use Qt's drawing without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    generator.setProcessEnvironment(env);
    // Without further arguments it draws from the deck and fonts the build used.
    generator.start(QStringLiteral(QUINTARA_ARTWORK_GENERATOR), {scratch.path()});
    // Waits two minutes at most; waitForFinished also returns false if the process never started.
    ASSERT_TRUE(generator.waitForFinished(120000));
    ASSERT_EQ(generator.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();

    // Keys are relative paths, so the two trees are compared regardless of where they lie.
    const auto built = digests(QStringLiteral(QUINTARA_GAME_DIR));
    const auto again = digests(scratch.path());
    // An empty map would make the comparison below pass without checking anything.
    ASSERT_FALSE(built.empty());
    // The pictures for screens of twice the pixel density repeat themselves too.
    for (const char* doubled : {"Cards/1s@2x.gif", "Cards/16h@2x.gif", "Cards/Royal Flush@2x.gif",
                                "buttons/DeucesWild-down@2x.gif", "buttons/holdbutton-disabled@2x.gif",
                                "PayTables/JokerPokerPays/5pay@2x.gif", "images/background@2x.gif",
                                "images/about-logo@2x.gif", "images/icon@2x.png"})
        EXPECT_EQ(built.count(QLatin1String(doubled)), 1u) << doubled << " not among the built files";
    // Equal sizes plus every built path being found in the second run means no file is missing or
    // extra, and each digest is compared.
    EXPECT_EQ(built.size(), again.size());
    for (const auto& [path, digest] : built) {
        const auto other = again.find(path);
        if (other == again.end())
            ADD_FAILURE() << path.toStdString() << " not written again";
        else
            EXPECT_EQ(digest, other->second) << path.toStdString() << " differs";
    }
}
