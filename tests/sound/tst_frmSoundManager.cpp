// The sound manager, checked on what reached the audio device: SDL's "disk"
// driver writes the device output to a file, and every fixture wave file
// carries its own constant sample value, so the output tells which files
// played and in which order. The settings store and the "Sounds" folder live
// in a temporary folder that is the working folder of the test.
#include "GameSettings.h"
#include "SoundTestSupport.h"
#include "cards/Random.h"
#include "frmSoundManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <vector>

using namespace soundtest;

namespace {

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
constexpr int kShortFrames = 900;  // about 20 ms

// Longer files, for sounds that must still be playing when the test acts.
const QString kLongBackground = QStringLiteral("big win/20.wav");  // three seconds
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

QString storedValue(const QString& key)
{
    return openGameSettings()->value(key).toString();
}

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
    constants::setRandomSource([answers](std::int16_t n) {
        const auto it = answers.find(n);
        return static_cast<std::int16_t>(it == answers.end() ? 0 : it->second);
    });
}

}  // namespace

class tst_frmSoundManager : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_root;
    QHash<std::int16_t, QString> m_names;  // sample value -> file below Sounds/
    QHash<QString, qsizetype> m_samples;   // file -> samples it holds
    int m_outputs = 0;
    std::thread::id m_mainThread = std::this_thread::get_id();

    // A sound manager on the disk driver, with its output file and recorder.
    struct Rig {
        QString output;
        Recorder recorder;
        int ends = 0;
        std::unique_ptr<frmSoundManager> manager;
    };

    std::unique_ptr<Rig> makeRig(const QByteArray& driver = "disk")
    {
        auto rig = std::make_unique<Rig>();
        rig->output = m_root.filePath(QStringLiteral("output%1.raw").arg(++m_outputs));
        useDiskDriver(rig->output);
        qputenv("SDL_AUDIODRIVER", driver);
        rig->manager = std::make_unique<frmSoundManager>();
        rig->manager->setEndOfProgram([r = rig.get()] { ++r->ends; });
        Recorder* recorder = &rig->recorder;
        const std::thread::id mainThread = m_mainThread;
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

    // Waits until the worker has played what it was asked for.
    static bool waitIdle(const frmSoundManager& manager)
    {
        return QTest::qWaitFor([&] { return !manager.worker()->isRunning(); }, 20000);
    }

    // Waits until the device has begun to take the newest sound.
    static bool waitUntilHeard(Rig& rig, std::size_t count)
    {
        return QTest::qWaitFor([&] { return rig.recorder.count() == count; }, 10000)
               && QTest::qWaitFor([&] { return rig.manager->wavePlayer().queuedBytes()
                                               < std::uint32_t(kLongBackgroundFrames * kChannels * 2); },
                                  10000);
    }

    // Closes the device and names the sounds it played, in order.
    QStringList playedBy(Rig& rig, QList<std::int16_t>* samples = nullptr)
    {
        rig.manager.reset();
        const auto output = readSamples(rig.output);
        if (samples != nullptr)
            *samples = output;
        return playedSegments(output, m_names);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_root.filePath("config"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_root.filePath("config")));
        QVERIFY(QDir::setCurrent(m_root.path()));

        std::int16_t value = 12000;
        for (const Category& c : kFolders) {
            QVERIFY(QDir().mkpath(QStringLiteral("Sounds/") + c.folder));
            value = static_cast<std::int16_t>((value / 100 + 1) * 100);
            for (int n = c.first; n <= c.last; ++n) {
                const QString name = QStringLiteral("%1/%2.wav").arg(QLatin1String(c.folder)).arg(n);
                const int frames = name == kLongBackground ? kLongBackgroundFrames
                                   : name == kLongQuitting ? kLongQuittingFrames
                                                           : kShortFrames;
                ++value;
                QVERIFY(writeConstantWave(QStringLiteral("Sounds/") + name, frames, value));
                m_names.insert(value, name);
                m_samples.insert(name, qsizetype(frames) * kChannels);
            }
        }
        QVERIFY(QFile::remove(QStringLiteral("Sounds/") + kMissing));
        QFile garbage(QStringLiteral("Sounds/") + kGarbage);
        QVERIFY(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
        garbage.write("not a wave file");
    }

    void init()
    {
        openGameSettings()->remove(QString());
    }

    void cleanup()
    {
        constants::setRandomSource({});
    }

    void theStoreKeepsKeysEndingInABackslashApart()
    {
        store(QStringLiteral("startup\\"), QStringLiteral("35"));
        store(QStringLiteral("startup"), QStringLiteral("20"));
        QCOMPARE(storedValue(QStringLiteral("startup\\")), QStringLiteral("35"));
        QCOMPARE(storedValue(QStringLiteral("startup")), QStringLiteral("20"));
        // Everything lives in the temporary folder, never in the user's own store.
        QVERIFY(openGameSettings()->fileName().startsWith(m_root.path()));
        QVERIFY(openGameSettings()->fileName().endsWith(QStringLiteral("Daravu16 Runtime Certificate.ini")));
    }

    void loadDrawsTheStartingPointsInOrder()
    {
        std::vector<int> asked;
        constants::setRandomSource([&asked](std::int16_t n) {
            asked.push_back(n);
            return static_cast<std::int16_t>(n / 2);
        });
        frmSoundManager manager;
        QCOMPARE(asked, (std::vector<int>{34, 49, 69, 30, 4}));
        QCOMPARE(manager.bigWinNext(), 1 + 34 / 2);
        QCOMPARE(manager.smallWinNext(), 1 + 49 / 2);
        QCOMPARE(manager.nothingNext(), 1 + 69 / 2);
        QCOMPARE(manager.resetCredsNext(), 1 + 30 / 2);
        QCOMPARE(manager.superNext(), 1 + 4 / 2);
        QCOMPARE(manager.quittingNext(), 1);
        QCOMPARE(manager.startupNext(), 1);
        QVERIFY(!manager.playStatus());
        QVERIFY(manager.soundPath().isEmpty());
        QVERIFY(manager.worker() != nullptr);
        QVERIFY(!manager.worker()->isRunning());
        QVERIFY(manager.isHidden());
    }

    void withSoundOffNothingPlaysAndNothingAdvances()
    {
        store(QStringLiteral("startup\\"), QStringLiteral("7"));
        store(QStringLiteral("quitting\\"), QStringLiteral("9"));
        auto rig = makeRig();
        auto& m = *rig->manager;
        const auto before = std::tuple(m.bigWinNext(), m.smallWinNext(), m.nothingNext(), m.resetCredsNext(), m.superNext());
        m.setPlayStatus(true);
        m.setPlayStatus(false);
        for (const char* category : {"startup", "about", "super", "big win", "small win", "nothing", "reset creds", "quitting"})
            m.pumpTheJam(QString::fromLatin1(category));
        QVERIFY(waitIdle(m));
        QCOMPARE(std::tuple(m.bigWinNext(), m.smallWinNext(), m.nothingNext(), m.resetCredsNext(), m.superNext()), before);
        QCOMPARE(m.startupNext(), 1);
        QVERIFY(m.soundPath().isEmpty());
        QCOMPARE(storedValue(QStringLiteral("startup\\")), QStringLiteral("7"));
        QCOMPARE(storedValue(QStringLiteral("quitting\\")), QStringLiteral("9"));
        QCOMPARE(rig->recorder.count(), std::size_t{0});
        QCOMPARE(playedBy(*rig), QStringList());
    }

    void startupPlaysTheStoredNumberAndStoresTheNext_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("played");
        QTest::addColumn<QString>("storedAfter");
        QTest::newRow("missing") << QString() << "startup/1.wav" << "2";
        QTest::newRow("0") << "0" << "startup/1.wav" << "2";
        QTest::newRow("12") << "12" << "startup/12.wav" << "13";
        QTest::newRow("35 wraps") << "35" << "startup/35.wav" << "1";
        QTest::newRow("36 plays once, then 1") << "36" << "default" << "1";
        QTest::newRow("-3 plays once, then counts up") << "-3" << "default" << "-2";
    }
    void startupPlaysTheStoredNumberAndStoresTheNext()
    {
        QFETCH(QString, stored);
        QFETCH(QString, played);
        QFETCH(QString, storedAfter);
        store(QStringLiteral("startup\\"), stored);
        store(QStringLiteral("startup"), QStringLiteral("20"));  // a different key
        auto rig = makeRig();
        rig->manager->setPlayStatus(true);
        rig->manager->pumpTheJam(QStringLiteral("startup"));
        QVERIFY(waitIdle(*rig->manager));
        QCOMPARE(rig->manager->startupNext(), storedAfter.toInt());
        QCOMPARE(storedValue(QStringLiteral("startup\\")), storedAfter);
        QCOMPARE(storedValue(QStringLiteral("startup")), QStringLiteral("20"));
        QCOMPARE(rig->recorder.at(0).fallback, played == QLatin1String("default"));
        QCOMPARE(playedBy(*rig), QStringList{played});
    }

    void aStoredValueThatIsNotANumberFailsAndPlaysNothing_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("stored");
        QTest::newRow("startup, letters") << "startup" << "abc";
        QTest::newRow("startup, empty") << "startup" << "";
        QTest::newRow("startup, beyond 16 bits") << "startup" << "70000";
        QTest::newRow("quitting, letters") << "quitting" << "twelve";
    }
    void aStoredValueThatIsNotANumberFailsAndPlaysNothing()
    {
        QFETCH(QString, category);
        QFETCH(QString, stored);
        const QString key = category + QLatin1Char('\\');
        store(key, stored);
        auto rig = makeRig();
        rig->manager->setPlayStatus(true);
        QVERIFY_THROWS_EXCEPTION(std::exception, rig->manager->pumpTheJam(category));
        QVERIFY(waitIdle(*rig->manager));
        QCOMPARE(storedValue(key), stored);
        QCOMPARE(rig->recorder.count(), std::size_t{0});
        QCOMPARE(playedBy(*rig), QStringList());
    }

    void eachCategoryAdvancesAndWrapsAtItsCount_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("drawCount");  // the draw of its starting point, 0 for none
        QTest::addColumn<QStringList>("played");
        QTest::newRow("big win") << "big win" << 34 << QStringList{"big win/34.wav", "big win/35.wav", "big win/1.wav"};
        QTest::newRow("small win") << "small win" << 49
                                   << QStringList{"small win/49.wav", "small win/50.wav", "small win/1.wav"};
        QTest::newRow("nothing") << "nothing" << 69 << QStringList{"nothing/69.wav", "nothing/70.wav", "nothing/1.wav"};
        QTest::newRow("reset creds") << "reset creds" << 30
                                     << QStringList{"reset creds/30.wav", "reset creds/31.wav", "reset creds/1.wav"};
        QTest::newRow("super") << "super" << 4 << QStringList{"misc/6.wav", "misc/7.wav", "misc/3.wav"};
        QTest::newRow("about") << "about" << 0 << QStringList{"misc/2.wav", "misc/2.wav", "misc/2.wav"};
        QTest::newRow("startup") << "startup" << 0 << QStringList{"startup/34.wav", "startup/35.wav", "startup/1.wav"};
        QTest::newRow("quitting") << "quitting" << 0
                                  << QStringList{"quitting/34.wav", "quitting/35.wav", "quitting/1.wav"};
    }
    void eachCategoryAdvancesAndWrapsAtItsCount()
    {
        QFETCH(QString, category);
        QFETCH(int, drawCount);
        QFETCH(QStringList, played);
        // Start one before the last file: 1 + (count - 2).
        answerDraws({{drawCount, drawCount - 1}});
        store(QStringLiteral("startup\\"), QStringLiteral("34"));
        store(QStringLiteral("quitting\\"), QStringLiteral("34"));
        auto rig = makeRig();
        rig->manager->setPlayStatus(true);
        for (const QString& expected : played) {
            rig->manager->pumpTheJam(category);
            QCOMPARE(rig->manager->soundPath(), expected);
            QVERIFY(waitIdle(*rig->manager));
        }
        QCOMPARE(playedBy(*rig), played);
        if (category == QLatin1String("startup") || category == QLatin1String("quitting"))
            QCOMPARE(storedValue(category + QLatin1Char('\\')), QStringLiteral("2"));
    }

    void fiveSuperRequestsPlayEachSuperFileOnceInRisingOrder_data()
    {
        QTest::addColumn<int>("start");
        for (int start = 1; start <= 5; ++start)
            QTest::addRow("starting at %d", start) << start;
    }
    void fiveSuperRequestsPlayEachSuperFileOnceInRisingOrder()
    {
        QFETCH(int, start);
        answerDraws({{4, start - 1}});
        auto rig = makeRig();
        rig->manager->setPlayStatus(true);
        QCOMPARE(rig->manager->superNext(), start);
        for (int i = 0; i < 5; ++i) {
            rig->manager->pumpTheJam(QStringLiteral("super"));
            QVERIFY(waitIdle(*rig->manager));
        }
        const QStringList played = playedBy(*rig);
        QCOMPARE(played.size(), 5);
        QCOMPARE(played.front(), QStringLiteral("misc/%1.wav").arg(start + 2));
        QStringList sorted = played;
        sorted.sort();
        QCOMPARE(sorted, (QStringList{"misc/3.wav", "misc/4.wav", "misc/5.wav", "misc/6.wav", "misc/7.wav"}));
        int wraps = 0;
        for (int i = 1; i < played.size(); ++i)
            wraps += played[i] < played[i - 1] ? 1 : 0;
        QVERIFY(wraps <= 1);
    }

    void aCategoryInOtherCapitalsPlaysNothing()
    {
        store(QStringLiteral("startup\\"), QStringLiteral("7"));
        store(QStringLiteral("quitting\\"), QStringLiteral("9"));
        auto rig = makeRig();
        auto& m = *rig->manager;
        m.setPlayStatus(true);
        const auto before = std::tuple(m.bigWinNext(), m.smallWinNext(), m.nothingNext(), m.resetCredsNext(), m.superNext());
        for (const char* category : {"Big Win", "BIG WIN", "big win ", "Startup", "QUITTING", "Super", "About", "Nothing", "Reset Creds", ""})
            m.pumpTheJam(QString::fromLatin1(category));
        QVERIFY(waitIdle(m));
        QCOMPARE(std::tuple(m.bigWinNext(), m.smallWinNext(), m.nothingNext(), m.resetCredsNext(), m.superNext()), before);
        QVERIFY(m.soundPath().isEmpty());
        QCOMPARE(storedValue(QStringLiteral("startup\\")), QStringLiteral("7"));
        QCOMPARE(storedValue(QStringLiteral("quitting\\")), QStringLiteral("9"));
        QCOMPARE(playedBy(*rig), QStringList());
    }

    void aBackgroundSoundLetsTheCallerGoOnAndANewRequestCutsItShort()
    {
        answerDraws({{34, 19}});  // big win starts at 20, the long file
        auto rig = makeRig();
        rig->manager->setPlayStatus(true);
        QElapsedTimer clock;
        clock.start();
        rig->manager->pumpTheJam(QStringLiteral("big win"));
        const qint64 elapsed = clock.elapsed();
        QVERIFY(rig->manager->worker()->isRunning());  // the three-second sound is still to come or playing
        QVERIFY2(elapsed < 1500, QByteArray::number(elapsed));
        QCOMPARE(rig->manager->bigWinNext(), 21);

        QVERIFY(waitUntilHeard(*rig, 1));
        QVERIFY(rig->recorder.at(0).thread != m_mainThread);
        rig->manager->pumpTheJam(QStringLiteral("small win"));
        QVERIFY(waitIdle(*rig->manager));
        const QString smallWin = rig->manager->soundPath();

        QList<std::int16_t> samples;
        QCOMPARE(playedBy(*rig, &samples), (QStringList{kLongBackground, smallWin}));
        QVERIFY(countOf(samples, m_names.key(kLongBackground)) < m_samples.value(kLongBackground) / 2);
        QCOMPARE(countOf(samples, m_names.key(smallWin)), m_samples.value(smallWin));
    }

    void quittingPlaysToItsEndOnTheCallingThreadBeforeItIsStored()
    {
        answerDraws({{34, 19}});
        store(QStringLiteral("quitting\\"), QStringLiteral("5"));  // the one-second file
        auto rig = makeRig();
        rig->manager->setPlayStatus(true);
        // A background sound still playing is stopped by the quitting sound.
        rig->manager->pumpTheJam(QStringLiteral("big win"));
        QVERIFY(waitUntilHeard(*rig, 1));

        QElapsedTimer clock;
        clock.start();
        rig->manager->pumpTheJam(QStringLiteral("quitting"));
        const qint64 elapsed = clock.elapsed();
        // On return the device has taken the whole sound, which lasts a second.
        QCOMPARE(rig->recorder.count(), std::size_t{2});
        const auto quitting = rig->recorder.at(1);
        QCOMPARE(quitting.path, QStringLiteral("Sounds/") + kLongQuitting);
        QCOMPARE(quitting.thread, m_mainThread);
        QCOMPARE(rig->manager->wavePlayer().queuedBytes(), 0u);
        QVERIFY2(elapsed >= 800, QByteArray::number(elapsed));
        // The number was stored only after the sound had started (and ended).
        QCOMPARE(quitting.storedQuitting, QStringLiteral("5"));
        QCOMPARE(storedValue(QStringLiteral("quitting\\")), QStringLiteral("6"));
        QCOMPARE(rig->manager->quittingNext(), 6);

        QVERIFY(waitIdle(*rig->manager));
        QList<std::int16_t> samples;
        QCOMPARE(playedBy(*rig, &samples), (QStringList{kLongBackground, kLongQuitting}));
        QCOMPARE(countOf(samples, m_names.key(kLongQuitting)), m_samples.value(kLongQuitting));
        QVERIFY(countOf(samples, m_names.key(kLongBackground)) < m_samples.value(kLongBackground) / 2);
    }

    void aFileThatCannotBePlayedPlaysTheDefaultSound()
    {
        answerDraws({{69, 8}, {49, 6}});  // nothing/9.wav is missing, small win/7.wav is not a wave file
        auto rig = makeRig();
        rig->manager->setPlayStatus(true);
        rig->manager->pumpTheJam(QStringLiteral("nothing"));
        QVERIFY(waitIdle(*rig->manager));
        rig->manager->pumpTheJam(QStringLiteral("small win"));
        QVERIFY(waitIdle(*rig->manager));
        QCOMPARE(rig->manager->nothingNext(), 10);
        QCOMPARE(rig->manager->smallWinNext(), 8);
        QCOMPARE(rig->recorder.count(), std::size_t{2});
        QCOMPARE(rig->recorder.at(0).path, QStringLiteral("Sounds/") + kMissing);
        QVERIFY(rig->recorder.at(0).fallback);
        QCOMPARE(rig->recorder.at(1).path, QStringLiteral("Sounds/") + kGarbage);
        QVERIFY(rig->recorder.at(1).fallback);
        QCOMPARE(playedBy(*rig), (QStringList{"default", "default"}));
    }

    void withoutAnAudioDeviceItStaysSilentAndKeepsWorking()
    {
        store(QStringLiteral("quitting\\"), QStringLiteral("5"));
        auto rig = makeRig("no-such-driver");
        auto& m = *rig->manager;
        QVERIFY(!m.wavePlayer().hasDevice());
        m.setPlayStatus(true);
        const int bigWin = m.bigWinNext();
        m.pumpTheJam(QStringLiteral("startup"));
        m.pumpTheJam(QStringLiteral("big win"));
        m.pumpTheJam(QStringLiteral("quitting"));
        QVERIFY(waitIdle(m));
        QCOMPARE(storedValue(QStringLiteral("startup\\")), QStringLiteral("2"));
        QCOMPARE(storedValue(QStringLiteral("quitting\\")), QStringLiteral("6"));
        QCOMPARE(m.bigWinNext(), bigWin % 35 + 1);
        QCOMPARE(rig->recorder.count(), std::size_t{0});
        m.unload();
        QCOMPARE(rig->ends, 1);
    }

    void manyRequestsInARowEndWithTheLatestSound()
    {
        auto rig = makeRig();
        rig->manager->setPlayStatus(true);
        const QString categories[] = {QStringLiteral("big win"), QStringLiteral("small win"), QStringLiteral("nothing"),
                                      QStringLiteral("super"), QStringLiteral("reset creds")};
        for (int i = 0; i < 40; ++i)
            rig->manager->pumpTheJam(categories[i % 5]);
        QVERIFY(waitIdle(*rig->manager));
        const QString last = rig->manager->soundPath();
        const auto lastEntry = rig->recorder.at(rig->recorder.count() - 1);
        QCOMPARE(lastEntry.path, QStringLiteral("Sounds/") + last);
        QList<std::int16_t> samples;
        const QStringList played = playedBy(*rig, &samples);
        QVERIFY(!played.isEmpty());
        QCOMPARE(played.back(), last);
        QCOMPARE(countOf(samples, m_names.key(last)), m_samples.value(last));
    }

    void unloadStopsTheWorkerAndEndsTheProgram()
    {
        answerDraws({{34, 19}});
        auto rig = makeRig();
        auto& m = *rig->manager;
        m.setPlayStatus(true);
        m.pumpTheJam(QStringLiteral("big win"));
        QVERIFY(waitUntilHeard(*rig, 1));
        m.unload();
        QCOMPARE(rig->ends, 1);
        QCOMPARE(m.worker(), nullptr);
        QCOMPARE(m.wavePlayer().queuedBytes(), 0u);
        // Once is enough: neither a second unload nor closing ends it again.
        m.unload();
        m.close();
        QCOMPARE(rig->ends, 1);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, m.pumpTheJam(QStringLiteral("big win")));

        QList<std::int16_t> samples;
        QCOMPARE(playedBy(*rig, &samples), QStringList{kLongBackground});
        QVERIFY(countOf(samples, m_names.key(kLongBackground)) < m_samples.value(kLongBackground) / 2);
    }

    void closingTheWindowUnloadsAndLeavesTheEventLoop()
    {
        qputenv("SDL_AUDIODRIVER", "dummy");
        frmSoundManager manager;  // with the real end of the program
        QTimer::singleShot(0, &manager, [&manager] { manager.close(); });
        QTimer::singleShot(20000, [] { QCoreApplication::exit(1); });  // a safety net only
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(manager.worker(), nullptr);
    }
};

QTEST_MAIN(tst_frmSoundManager)
#include "tst_frmSoundManager.moc"
