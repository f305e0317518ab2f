// The sound manager, checked on what reached the audio device: SDL's "disk"
// driver writes the device output to a file, and every fixture wave file
// carries its own constant sample value, so the output tells which files
// played and in which order. The settings store and the "Sounds" folder live
// in a temporary folder that is the working folder of the test.
#include "SoundTestSupport.h"
#include "cards/Random.h"
#include "settings/GameSettings.h"
#include "sound/frmSoundManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <vector>

using namespace soundtest;

namespace {

// One fixture folder below Sounds/, with the inclusive range of file numbers written into it. misc
// starts at 2: the tests expect "about" to use misc/2.wav and "super" to use misc/3 to misc/7.
struct Category {
    const char* folder;
    int first;
    int last;
};
// Every file the manager can ask for.
constexpr Category kFolders[] = {
    {"startup", 1, 35}, {"quitting", 1, 35}, {"big win", 1, 35},     {"small win", 1, 50},
    {"nothing", 1, 70}, {"reset creds", 1, 31}, {"misc", 2, 7},
};
// 900 frames at 44100 Hz last about 20.4 ms.
constexpr int kShortFrames = 900;  // about 20 ms

// Longer files, for sounds that must still be playing when the test acts.
const QString kLongBackground = QStringLiteral("big win/20.wav");  // three seconds
// 132300 frames; waitUntilHeard also uses this size as its threshold.
constexpr int kLongBackgroundFrames = 3 * kRate;
const QString kLongQuitting = QStringLiteral("quitting/5.wav");  // one second
constexpr int kLongQuittingFrames = kRate;
// Files that cannot be played.
const QString kMissing = QStringLiteral("nothing/9.wav");
const QString kGarbage = QStringLiteral("small win/7.wav");

// Records every sound the player handed to the device.
struct Recorder {
    struct Entry {
        QString path;
        bool fallback;
        std::thread::id thread;
        QString storedQuitting;  // the store's "quitting\" while the sound started
    };
    std::mutex lock;
    std::vector<Entry> entries;

    std::size_t count()
    {
        std::lock_guard<std::mutex> guard(lock);
        return entries.size();
    }
    Entry at(std::size_t i)
    {
        std::lock_guard<std::mutex> guard(lock);
        return entries.at(i);
    }
};

// Opens the store through openGameSettings on each call and reads the key as text. A missing key
// gives an empty string.
QString storedValue(const QString& key)
{
    return openGameSettings()->value(key).toString();
}

// A null value removes the key, which is how the cases express "missing". An empty but non-null
// string is stored as an empty value, and the not-a-number test relies on that.
void store(const QString& key, const QString& value)
{
    auto settings = openGameSettings();
    if (value.isNull())
        settings->remove(key);
    else
        settings->setValue(key, value);
}

// Answers the manager's five starting draws: the draw of count c returns the
// value given for c, or 0.
void answerDraws(std::map<int, int> answers)
{
    // The map is captured by value, so it outlives the call. Example: answerDraws({{34, 19}})
    // makes the draw of 34 return 19, so big win starts at 1 + 19 = 20; every other draw returns
    // 0, and its category starts at 1.
    constants::setRandomSource([answers](std::int16_t n) {
        const auto it = answers.find(n);
        return static_cast<std::int16_t>(it == answers.end() ? 0 : it->second);
    });
}

// A sound manager on the disk driver, with its output file and recorder.
struct Rig {
    QString output;
    Recorder recorder;
    int ends = 0;
    // Declared last so it is destroyed before recorder, which its observer points to.
    std::unique_ptr<frmSoundManager> manager;
};

// Waits until the worker has played what it was asked for.
bool waitIdle(const frmSoundManager& manager)
{
    // Allows twenty seconds, twice waitFor's default.
    return waitFor([&] { return !manager.worker()->isRunning(); }, 20000);
}

// Waits until the device has begun to take the newest of count sounds.
bool waitUntilHeard(Rig& rig, std::size_t count)
{
    // First the observer must have seen count sounds. Then the device queue must drop below the
    // three-second file's 529200 bytes (132300 × 2 channels × 2 bytes), so this only means "begun"
    // when the newest sound is that file.
    return waitFor([&] { return rig.recorder.count() == count; })
           && waitFor([&] { return rig.manager->wavePlayer().queuedBytes()
                                   < std::uint32_t(kLongBackgroundFrames * kChannels * 2); });
}

class SoundManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_root = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(s_root->isValid());
        // Both redirections put the store inside the temporary root; the store's file-name test
        // checks that this took effect.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, s_root->filePath("config"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(s_root->filePath("config")));
        // The manager's relative Sounds/ paths resolve against this working folder.
        ASSERT_TRUE(QDir::setCurrent(s_root->path()));

        std::int16_t value = 12000;
        for (const Category& c : kFolders) {
            ASSERT_TRUE(QDir().mkpath(QStringLiteral("Sounds/") + c.folder));
            // Rounds up to the next hundred, then each file takes the next value. Example: startup
            // gets 12101 to 12135, quitting 12201 to 12235, and misc starts at 12701. No folder
            // holds more than 70 files, so each folder stays within its hundred and every file
            // carries its own value.
            value = static_cast<std::int16_t>((value / 100 + 1) * 100);
            for (int n = c.first; n <= c.last; ++n) {
                const QString name = QStringLiteral("%1/%2.wav").arg(QLatin1String(c.folder)).arg(n);
                const int frames = name == kLongBackground ? kLongBackgroundFrames
                                   : name == kLongQuitting ? kLongQuittingFrames
                                                           : kShortFrames;
                ++value;
                ASSERT_TRUE(writeConstantWave(QStringLiteral("Sounds/") + name, frames, value));
                s_names.insert(value, name);
                s_samples.insert(name, qsizetype(frames) * kChannels);
            }
        }
        ASSERT_TRUE(QFile::remove(QStringLiteral("Sounds/") + kMissing));
        QFile garbage(QStringLiteral("Sounds/") + kGarbage);
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
        garbage.write("not a wave file");
    }

    static void TearDownTestSuite()
    {
        // Leaves the temporary root before it is deleted, since it is the working folder.
        QDir::setCurrent(QDir::tempPath());
        s_root.reset();
    }

    void SetUp() override
    {
        // An empty key removes every key. Each test therefore starts with an empty store, with the
        // startup and quitting numbers missing.
        openGameSettings()->remove(QString());
        // Managers made outside makeRig get the dummy driver instead of a disk file left over from
        // an earlier test.
        qputenv("SDL_AUDIODRIVER", "dummy");
    }

    void TearDown() override { constants::setRandomSource({}); }

    std::unique_ptr<Rig> makeRig(const QByteArray& driver = "disk")
    {
        // A fresh file per rig keeps output from earlier rigs out of this one.
        static int outputs = 0;
        auto rig = std::make_unique<Rig>();
        rig->output = s_root->filePath(QStringLiteral("output%1.raw").arg(++outputs));
        useDiskDriver(rig->output);
        // Overrides the driver that useDiskDriver just set; with a driver that does not exist, the
        // disk file name goes unused.
        qputenv("SDL_AUDIODRIVER", driver);
        rig->manager = std::make_unique<frmSoundManager>();
        // Counts end-of-program calls instead of ending the test run.
        rig->manager->setEndOfProgram([r = rig.get()] { ++r->ends; });
        Recorder* recorder = &rig->recorder;
        const std::thread::id mainThread = std::this_thread::get_id();
        // May run on the worker thread or on the caller's, so entries are appended under the
        // recorder's lock.
        rig->manager->wavePlayer().setObserver([recorder, mainThread](const cWavePlayer::Playback& p) {
            // The store is read only on this thread, where the quitting sound plays.
            const QString quitting = std::this_thread::get_id() == mainThread
                                         ? storedValue(QStringLiteral("quitting\\"))
                                         : QString();
            std::lock_guard<std::mutex> guard(recorder->lock);
            recorder->entries.push_back({QFile::decodeName(QByteArray::fromStdString(p.path)), p.fallback,
                                         std::this_thread::get_id(), quitting});
        });
        return rig;
    }

    // Closes the device and names the sounds it played, in order.
    static QStringList playedBy(Rig& rig, QList<std::int16_t>* samples = nullptr)
    {
        // Destroying the manager closes the device, so the disk file is complete before it is
        // read. rig.manager is null afterwards, which makes this the last step for a rig.
        rig.manager.reset();
        const auto output = readSamples(rig.output);
        if (samples != nullptr)
            *samples = output;
        return playedSegments(output, s_names);
    }

    static qsizetype samplesOf(const QList<std::int16_t>& output, const QString& file)
    {
        // Looks up the sample value carried by the file's fixture and counts that value in the
        // output.
        return countOf(output, s_names.key(file));
    }

    static inline std::unique_ptr<QTemporaryDir> s_root;
    static inline QHash<std::int16_t, QString> s_names;  // sample value -> file below Sounds/
    static inline QHash<QString, qsizetype> s_samples;   // file -> samples it holds
};

auto nextNumbers(const frmSoundManager& m)
{
    // Every next-file counter at once, so a test can compare before and after.
    return std::tuple(m.bigWinNext(), m.smallWinNext(), m.nothingNext(), m.resetCredsNext(), m.superNext(),
                      m.startupNext(), m.quittingNext());
}

}  // namespace

TEST_F(SoundManagerTest, TheStoreKeepsKeysEndingInABackslashApart)
{
    store(QStringLiteral("startup\\"), QStringLiteral("35"));
    store(QStringLiteral("startup"), QStringLiteral("20"));
    EXPECT_EQ(storedValue(QStringLiteral("startup\\")), QStringLiteral("35"));
    EXPECT_EQ(storedValue(QStringLiteral("startup")), QStringLiteral("20"));
    // Everything lives in the temporary folder, never in the user's own store.
    const QString fileName = openGameSettings()->fileName();
    // The store's file must lie under the suite's temporary root and carry the expected name.
    EXPECT_TRUE(fileName.startsWith(s_root->path())) << fileName.toStdString();
    EXPECT_TRUE(fileName.endsWith(QStringLiteral("/Quintara/Daravu16 Runtime Certificate.ini"))) << fileName.toStdString();
}

TEST_F(SoundManagerTest, LoadDrawsTheStartingPointsInOrder)
{
    std::vector<int> asked;
    // Answers each draw with half its count and records which counts were asked.
    constants::setRandomSource([&asked](std::int16_t n) {
        asked.push_back(n);
        return static_cast<std::int16_t>(n / 2);
    });
    frmSoundManager manager;
    // Each count is the category's file count minus one (35, 50, 70, 31, 5). Each next number is 1
    // plus the answer, e.g. big win 1 + 17 = 18.
    EXPECT_EQ(asked, (std::vector<int>{34, 49, 69, 30, 4}));
    EXPECT_EQ(manager.bigWinNext(), 1 + 34 / 2);
    EXPECT_EQ(manager.smallWinNext(), 1 + 49 / 2);
    EXPECT_EQ(manager.nothingNext(), 1 + 69 / 2);
    EXPECT_EQ(manager.resetCredsNext(), 1 + 30 / 2);
    EXPECT_EQ(manager.superNext(), 1 + 4 / 2);
    // Startup and quitting draw nothing; with the store cleared in SetUp, they start at 1.
    EXPECT_EQ(manager.quittingNext(), 1);
    EXPECT_EQ(manager.startupNext(), 1);
    EXPECT_FALSE(manager.playStatus());
    EXPECT_TRUE(manager.soundPath().isEmpty());
    ASSERT_NE(manager.worker(), nullptr);
    EXPECT_FALSE(manager.worker()->isRunning());
    EXPECT_TRUE(manager.isHidden());
}

TEST_F(SoundManagerTest, WithSoundOffNothingPlaysAndNothingAdvances)
{
    store(QStringLiteral("startup\\"), QStringLiteral("7"));
    store(QStringLiteral("quitting\\"), QStringLiteral("9"));
    auto rig = makeRig();
    auto& m = *rig->manager;
    const auto before = nextNumbers(m);
    // Switched on and then off, so sound is off after having been on.
    m.setPlayStatus(true);
    m.setPlayStatus(false);
    for (const char* category : {"startup", "about", "super", "big win", "small win", "nothing", "reset creds", "quitting"})
        m.pumpTheJam(QString::fromLatin1(category));
    ASSERT_TRUE(waitIdle(m));
    EXPECT_EQ(nextNumbers(m), before);
    EXPECT_TRUE(m.soundPath().isEmpty());
    EXPECT_EQ(storedValue(QStringLiteral("startup\\")), QStringLiteral("7"));
    EXPECT_EQ(storedValue(QStringLiteral("quitting\\")), QStringLiteral("9"));
    EXPECT_EQ(rig->recorder.count(), 0u);
    EXPECT_EQ(playedBy(*rig), QStringList());
}

TEST_F(SoundManagerTest, StartupPlaysTheStoredNumberAndStoresTheNext)
{
    // Example: stored 35 plays startup/35.wav and stores 1, since 35 is the last file. 36 names no
    // file, so the default sound plays and 1 is stored. -3 also plays the default, but it stores
    // -2, counting up without wrapping.
    const struct {
        const char* why;
        QString stored;
        QString played;
        QString storedAfter;
    } cases[] = {
        {"missing", QString(), "startup/1.wav", "2"},
        {"0", "0", "startup/1.wav", "2"},
        {"12", "12", "startup/12.wav", "13"},
        {"35 wraps", "35", "startup/35.wav", "1"},
        {"36 plays once, then 1", "36", "default", "1"},
        {"-3 plays once, then counts up", "-3", "default", "-2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        store(QStringLiteral("startup\\"), c.stored);
        store(QStringLiteral("startup"), QStringLiteral("20"));  // a different key
        auto rig = makeRig();
        rig->manager->setPlayStatus(true);
        rig->manager->pumpTheJam(QStringLiteral("startup"));
        ASSERT_TRUE(waitIdle(*rig->manager));
        EXPECT_EQ(rig->manager->startupNext(), c.storedAfter.toInt());
        EXPECT_EQ(storedValue(QStringLiteral("startup\\")), c.storedAfter);
        EXPECT_EQ(storedValue(QStringLiteral("startup")), QStringLiteral("20"));
        ASSERT_EQ(rig->recorder.count(), 1u);
        // The fallback flag is set exactly when the expected segment is the default sound.
        EXPECT_EQ(rig->recorder.at(0).fallback, c.played == QLatin1String("default"));
        EXPECT_EQ(playedBy(*rig), QStringList{c.played});
    }
}

TEST_F(SoundManagerTest, AStoredValueThatIsNotANumberFailsAndPlaysNothing)
{
    const struct {
        QString category;
        QString stored;
    } cases[] = {
        {"startup", "abc"},
        {"startup", ""},
        {"startup", "70000"},  // beyond 16 bits
        {"quitting", "twelve"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.category + QLatin1String(": ") + c.stored).toStdString());
        const QString key = c.category + QLatin1Char('\\');
        store(key, c.stored);
        auto rig = makeRig();
        rig->manager->setPlayStatus(true);
        // The failure is thrown from pumpTheJam itself. The store keeps the bad value and no sound
        // is queued.
        EXPECT_ANY_THROW(rig->manager->pumpTheJam(c.category));
        ASSERT_TRUE(waitIdle(*rig->manager));
        EXPECT_EQ(storedValue(key), c.stored);
        EXPECT_EQ(rig->recorder.count(), 0u);
        EXPECT_EQ(playedBy(*rig), QStringList());
    }
}

TEST_F(SoundManagerTest, EachCategoryAdvancesAndWrapsAtItsCount)
{
    const struct {
        QString category;
        int drawCount;  // the draw of its starting point, 0 for none
        QStringList played;
    } cases[] = {
        {"big win", 34, {"big win/34.wav", "big win/35.wav", "big win/1.wav"}},
        {"small win", 49, {"small win/49.wav", "small win/50.wav", "small win/1.wav"}},
        {"nothing", 69, {"nothing/69.wav", "nothing/70.wav", "nothing/1.wav"}},
        {"reset creds", 30, {"reset creds/30.wav", "reset creds/31.wav", "reset creds/1.wav"}},
        {"super", 4, {"misc/6.wav", "misc/7.wav", "misc/3.wav"}},
        {"about", 0, {"misc/2.wav", "misc/2.wav", "misc/2.wav"}},
        {"startup", 0, {"startup/34.wav", "startup/35.wav", "startup/1.wav"}},
        {"quitting", 0, {"quitting/34.wav", "quitting/35.wav", "quitting/1.wav"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category.toStdString());
        // Start one before the last file: 1 + (count - 2).
        answerDraws({{c.drawCount, c.drawCount - 1}});
        // Startup and quitting start from the store instead: 34, 35, then 1, after which 2 is
        // stored.
        store(QStringLiteral("startup\\"), QStringLiteral("34"));
        store(QStringLiteral("quitting\\"), QStringLiteral("34"));
        auto rig = makeRig();
        rig->manager->setPlayStatus(true);
        for (const QString& expected : c.played) {
            rig->manager->pumpTheJam(c.category);
            // soundPath is already set when pumpTheJam returns, before the worker has finished.
            EXPECT_EQ(rig->manager->soundPath(), expected);
            ASSERT_TRUE(waitIdle(*rig->manager));
        }
        EXPECT_EQ(playedBy(*rig), c.played);
        if (c.category == QLatin1String("startup") || c.category == QLatin1String("quitting")) {
            EXPECT_EQ(storedValue(c.category + QLatin1Char('\\')), QStringLiteral("2"));
        }
    }
}

TEST_F(SoundManagerTest, FiveSuperRequestsPlayEachSuperFileOnceInRisingOrder)
{
    for (int start = 1; start <= 5; ++start) {
        SCOPED_TRACE(start);
        // superNext becomes start, and its first file is misc/(start + 2); e.g. start 4 plays
        // misc/6, 7, 3, 4, 5.
        answerDraws({{4, start - 1}});
        auto rig = makeRig();
        rig->manager->setPlayStatus(true);
        ASSERT_EQ(rig->manager->superNext(), start);
        for (int i = 0; i < 5; ++i) {
            rig->manager->pumpTheJam(QStringLiteral("super"));
            ASSERT_TRUE(waitIdle(*rig->manager));
        }
        const QStringList played = playedBy(*rig);
        ASSERT_EQ(played.size(), 5);
        EXPECT_EQ(played.front(), QStringLiteral("misc/%1.wav").arg(start + 2));
        QStringList sorted = played;
        sorted.sort();
        EXPECT_EQ(sorted, (QStringList{"misc/3.wav", "misc/4.wav", "misc/5.wav", "misc/6.wav", "misc/7.wav"}));
        int wraps = 0;
        // Names compare as text, which orders misc/3 to misc/7 by number because each is one
        // digit. One drop in order means one wrap past misc/7.
        for (int i = 1; i < played.size(); ++i)
            wraps += played[i] < played[i - 1] ? 1 : 0;
        EXPECT_LE(wraps, 1);
    }
}

TEST_F(SoundManagerTest, ACategoryInOtherCapitalsPlaysNothing)
{
    store(QStringLiteral("startup\\"), QStringLiteral("7"));
    store(QStringLiteral("quitting\\"), QStringLiteral("9"));
    auto rig = makeRig();
    auto& m = *rig->manager;
    m.setPlayStatus(true);
    const auto before = nextNumbers(m);
    // Category names match only exactly. Other capitals, a trailing space and the empty name are
    // ignored without an exception and advance nothing.
    for (const char* category :
         {"Big Win", "BIG WIN", "big win ", "Startup", "QUITTING", "Super", "About", "Nothing", "Reset Creds", ""})
        m.pumpTheJam(QString::fromLatin1(category));
    ASSERT_TRUE(waitIdle(m));
    EXPECT_EQ(nextNumbers(m), before);
    EXPECT_TRUE(m.soundPath().isEmpty());
    EXPECT_EQ(storedValue(QStringLiteral("startup\\")), QStringLiteral("7"));
    EXPECT_EQ(storedValue(QStringLiteral("quitting\\")), QStringLiteral("9"));
    EXPECT_EQ(playedBy(*rig), QStringList());
}

TEST_F(SoundManagerTest, ABackgroundSoundLetsTheCallerGoOnAndANewRequestCutsItShort)
{
    answerDraws({{34, 19}});  // big win starts at 20, the three-second file
    auto rig = makeRig();
    rig->manager->setPlayStatus(true);
    QElapsedTimer clock;
    clock.start();
    rig->manager->pumpTheJam(QStringLiteral("big win"));
    const qint64 elapsed = clock.elapsed();
    EXPECT_TRUE(rig->manager->worker()->isRunning());  // the sound is still to come or playing
    // Well under the file's three seconds, so pumpTheJam did not wait for the sound.
    EXPECT_LT(elapsed, 1500);
    // The next number advances when the request is made, not when the sound ends.
    EXPECT_EQ(rig->manager->bigWinNext(), 21);

    ASSERT_TRUE(waitUntilHeard(*rig, 1));
    // The background sound plays on the worker's thread.
    EXPECT_NE(rig->recorder.at(0).thread, std::this_thread::get_id());
    // This request stops the big win sound, which keeps under half of its samples, while the small
    // win file plays whole.
    rig->manager->pumpTheJam(QStringLiteral("small win"));
    ASSERT_TRUE(waitIdle(*rig->manager));
    const QString smallWin = rig->manager->soundPath();

    QList<std::int16_t> samples;
    EXPECT_EQ(playedBy(*rig, &samples), (QStringList{kLongBackground, smallWin}));
    EXPECT_LT(samplesOf(samples, kLongBackground), s_samples.value(kLongBackground) / 2);
    EXPECT_EQ(samplesOf(samples, smallWin), s_samples.value(smallWin));
}

TEST_F(SoundManagerTest, QuittingPlaysToItsEndOnTheCallingThreadBeforeItIsStored)
{
    answerDraws({{34, 19}});
    store(QStringLiteral("quitting\\"), QStringLiteral("5"));  // the one-second file
    auto rig = makeRig();
    rig->manager->setPlayStatus(true);
    // A background sound still playing is stopped by the quitting sound.
    rig->manager->pumpTheJam(QStringLiteral("big win"));
    ASSERT_TRUE(waitUntilHeard(*rig, 1));

    QElapsedTimer clock;
    clock.start();
    // Stops the big win sound still playing and plays quitting/5.wav on this thread. It returns
    // only when the device has taken all of it; 800 ms leaves room below the one-second file.
    rig->manager->pumpTheJam(QStringLiteral("quitting"));
    const qint64 elapsed = clock.elapsed();
    // On return the device has taken the whole sound, which lasts a second.
    ASSERT_EQ(rig->recorder.count(), 2u);
    const auto quitting = rig->recorder.at(1);
    EXPECT_EQ(quitting.path, QStringLiteral("Sounds/") + kLongQuitting);
    EXPECT_EQ(quitting.thread, std::this_thread::get_id());
    EXPECT_EQ(rig->manager->wavePlayer().queuedBytes(), 0u);
    EXPECT_GE(elapsed, 800);
    // The next number was stored after the sound, not while it played.
    EXPECT_EQ(quitting.storedQuitting, QStringLiteral("5"));
    EXPECT_EQ(storedValue(QStringLiteral("quitting\\")), QStringLiteral("6"));
    EXPECT_EQ(rig->manager->quittingNext(), 6);

    ASSERT_TRUE(waitIdle(*rig->manager));
    QList<std::int16_t> samples;
    EXPECT_EQ(playedBy(*rig, &samples), (QStringList{kLongBackground, kLongQuitting}));
    EXPECT_EQ(samplesOf(samples, kLongQuitting), s_samples.value(kLongQuitting));
    EXPECT_LT(samplesOf(samples, kLongBackground), s_samples.value(kLongBackground) / 2);
}

TEST_F(SoundManagerTest, AFileThatCannotBePlayedPlaysTheDefaultSound)
{
    answerDraws({{69, 8}, {49, 6}});  // nothing/9.wav is missing, small win/7.wav is not a wave file
    auto rig = makeRig();
    rig->manager->setPlayStatus(true);
    rig->manager->pumpTheJam(QStringLiteral("nothing"));
    ASSERT_TRUE(waitIdle(*rig->manager));
    rig->manager->pumpTheJam(QStringLiteral("small win"));
    ASSERT_TRUE(waitIdle(*rig->manager));
    // Each counter advances past the file that failed: 9 to 10 and 7 to 8.
    EXPECT_EQ(rig->manager->nothingNext(), 10);
    EXPECT_EQ(rig->manager->smallWinNext(), 8);
    ASSERT_EQ(rig->recorder.count(), 2u);
    // The observer still reports the requested path, with the fallback flag set.
    EXPECT_EQ(rig->recorder.at(0).path, QStringLiteral("Sounds/") + kMissing);
    EXPECT_TRUE(rig->recorder.at(0).fallback);
    EXPECT_EQ(rig->recorder.at(1).path, QStringLiteral("Sounds/") + kGarbage);
    EXPECT_TRUE(rig->recorder.at(1).fallback);
    EXPECT_EQ(playedBy(*rig), (QStringList{"default", "default"}));
}

TEST_F(SoundManagerTest, WithoutAnAudioDeviceItStaysSilentAndKeepsWorking)
{
    store(QStringLiteral("quitting\\"), QStringLiteral("5"));
    // No device opens, yet the counters and the store still advance exactly as they do with sound.
    auto rig = makeRig("no-such-driver");
    auto& m = *rig->manager;
    EXPECT_FALSE(m.wavePlayer().hasDevice());
    m.setPlayStatus(true);
    const int bigWin = m.bigWinNext();
    m.pumpTheJam(QStringLiteral("startup"));
    m.pumpTheJam(QStringLiteral("big win"));
    m.pumpTheJam(QStringLiteral("quitting"));
    ASSERT_TRUE(waitIdle(m));
    // Startup was missing, so it played 1 and stored 2; quitting went from 5 to 6.
    EXPECT_EQ(storedValue(QStringLiteral("startup\\")), QStringLiteral("2"));
    EXPECT_EQ(storedValue(QStringLiteral("quitting\\")), QStringLiteral("6"));
    // Example: a big win start of 35 becomes 1, and any other n becomes n + 1.
    EXPECT_EQ(m.bigWinNext(), bigWin % 35 + 1);
    EXPECT_EQ(rig->recorder.count(), 0u);
    // unload calls the end-of-program callback once, even without a device.
    m.unload();
    EXPECT_EQ(rig->ends, 1);
}

TEST_F(SoundManagerTest, ManyRequestsInARowEndWithTheLatestSound)
{
    auto rig = makeRig();
    rig->manager->setPlayStatus(true);
    const QString categories[] = {QStringLiteral("big win"), QStringLiteral("small win"), QStringLiteral("nothing"),
                                  QStringLiteral("super"), QStringLiteral("reset creds")};
    // Forty requests, eight rounds of five categories, made faster than sounds play. Earlier ones
    // may be dropped or cut short, but the last request must be the last sound heard, and it must
    // play whole.
    for (int i = 0; i < 40; ++i)
        rig->manager->pumpTheJam(categories[i % 5]);
    ASSERT_TRUE(waitIdle(*rig->manager));
    const QString last = rig->manager->soundPath();
    ASSERT_GT(rig->recorder.count(), 0u);
    EXPECT_EQ(rig->recorder.at(rig->recorder.count() - 1).path, QStringLiteral("Sounds/") + last);
    QList<std::int16_t> samples;
    const QStringList played = playedBy(*rig, &samples);
    ASSERT_FALSE(played.isEmpty());
    EXPECT_EQ(played.back(), last);
    EXPECT_EQ(samplesOf(samples, last), s_samples.value(last));
}

TEST_F(SoundManagerTest, UnloadStopsTheWorkerAndEndsTheProgram)
{
    answerDraws({{34, 19}});
    auto rig = makeRig();
    auto& m = *rig->manager;
    m.setPlayStatus(true);
    m.pumpTheJam(QStringLiteral("big win"));
    ASSERT_TRUE(waitUntilHeard(*rig, 1));
    // Stops the long background sound while it plays, empties the device queue and releases the
    // worker.
    m.unload();
    EXPECT_EQ(rig->ends, 1);
    EXPECT_EQ(m.worker(), nullptr);
    EXPECT_EQ(m.wavePlayer().queuedBytes(), 0u);
    // Once is enough: neither a second unload nor closing ends it again.
    m.unload();
    m.close();
    EXPECT_EQ(rig->ends, 1);
    // With the worker released, a request throws instead of being queued.
    EXPECT_THROW(m.pumpTheJam(QStringLiteral("big win")), std::logic_error);

    QList<std::int16_t> samples;
    EXPECT_EQ(playedBy(*rig, &samples), QStringList{kLongBackground});
    // Under half of the three-second file reached the device before unload stopped it.
    EXPECT_LT(samplesOf(samples, kLongBackground), s_samples.value(kLongBackground) / 2);
}

TEST_F(SoundManagerTest, ClosingTheWindowUnloadsAndLeavesTheEventLoop)
{
    frmSoundManager manager;  // with the real end of the program
    // Queued with a zero delay so that close runs inside exec.
    QTimer::singleShot(0, &manager, [&manager] { manager.close(); });
    QTimer safetyNet;
    safetyNet.setSingleShot(true);
    // Ends the loop with 1 after twenty seconds, so a manager that never leaves the loop fails the
    // test instead of hanging it.
    QObject::connect(&safetyNet, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    safetyNet.start(20000);
    // A result of 0, not the safety net's 1, shows that closing the window made the manager leave
    // the loop.
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(manager.worker(), nullptr);
}
