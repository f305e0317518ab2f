// Wave playback through SDL's audio device, checked on what the "disk"
// driver wrote: whole sounds, conversion, the default sound, one sound
// stopping another, and a machine without any audio device.
#include "SoundTestSupport.h"
#include "cWavePlayer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

using namespace soundtest;

namespace {

// Records every sound the player queued.
struct Recorder {
    std::mutex lock;
    std::vector<cWavePlayer::Playback> played;

    void attach(cWavePlayer& player)
    {
        player.setObserver([this](const cWavePlayer::Playback& p) {
            std::lock_guard<std::mutex> guard(lock);
            played.push_back(p);
        });
    }
    std::size_t count()
    {
        std::lock_guard<std::mutex> guard(lock);
        return played.size();
    }
    cWavePlayer::Playback at(std::size_t i)
    {
        std::lock_guard<std::mutex> guard(lock);
        return played.at(i);
    }
};

std::string fsPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// Waits until the device has begun to take the long sound that was queued.
bool waitUntilHeard(const cWavePlayer& player)
{
    constexpr std::uint32_t kLongBytes = 5 * kRate * kChannels * 2;
    return QTest::qWaitFor([&] { return player.queuedBytes() < kLongBytes; }, 10000);
}

}  // namespace

class tst_cWavePlayer : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_outputs = 0;

    QString file(const QString& name) const { return m_dir.filePath(name); }

    // A player on the disk driver; output names the file it writes.
    std::unique_ptr<cWavePlayer> diskPlayer(QString& output)
    {
        output = file(QStringLiteral("out%1.raw").arg(++m_outputs));
        useDiskDriver(output);
        auto player = std::make_unique<cWavePlayer>();
        return player;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(writeConstantWave(file("short.wav"), 2000, 12001));
        QVERIFY(writeConstantWave(file("other.wav"), 2000, 12002));
        QVERIFY(writeConstantWave(file("long.wav"), 5 * kRate, 12003));  // five seconds
        QVERIFY(writeConstantWave(file("long2.wav"), 5 * kRate, 12004));
        QVERIFY(writeToneWave8Bit(file("mono8.wav"), 11025, 22050, 1));  // half a second
        QFile garbage(file("garbage.wav"));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write("RIFF this is not a wave file at all");
    }

    void playsTheWholeFileAndReturnsWhenItHasPlayed()
    {
        QString output;
        auto player = diskPlayer(output);
        QVERIFY(player->hasDevice());
        QCOMPARE(player->deviceSpec().freq, kRate);
        QCOMPARE(player->deviceSpec().channels, kChannels);
        QCOMPARE(player->deviceSpec().format, AUDIO_S16SYS);
        Recorder recorder;
        recorder.attach(*player);

        player->play(fsPath(file("short.wav")));
        QCOMPARE(recorder.count(), std::size_t{1});
        QCOMPARE(recorder.at(0).path, fsPath(file("short.wav")));
        QVERIFY(!recorder.at(0).fallback);
        QCOMPARE(recorder.at(0).bytes, std::size_t{2000 * 2 * 2});
        QCOMPARE(player->queuedBytes(), 0u);  // the device has taken it all

        player.reset();
        const auto samples = readSamples(output);
        QCOMPARE(countOf(samples, 12001), qsizetype{2000 * 2});
        QCOMPARE(playedSegments(samples, {{12001, "short"}}), QStringList{"short"});
    }

    void convertsAFileToTheDeviceFormat()
    {
        QString output;
        auto player = diskPlayer(output);
        Recorder recorder;
        recorder.attach(*player);
        player->play(fsPath(file("mono8.wav")));
        QCOMPARE(recorder.count(), std::size_t{1});
        QVERIFY(!recorder.at(0).fallback);
        // Half a second at 44100 Hz, stereo, 16 bits: about 88200 bytes.
        const double expected = 0.5 * kRate * kChannels * 2;
        QVERIFY2(std::abs(double(recorder.at(0).bytes) - expected) < expected * 0.02,
                 QByteArray::number(qulonglong(recorder.at(0).bytes)));

        player.reset();
        const auto samples = readSamples(output);
        const auto loud = std::count_if(samples.begin(), samples.end(), [](std::int16_t s) { return std::abs(s) > 8000; });
        QVERIFY2(loud > kRate / 4, QByteArray::number(qlonglong(loud)));  // the tone reached the output
    }

    void aFileThatCannotBePlayedPlaysTheDefaultSound_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << QStringLiteral("no such file.wav");
        QTest::newRow("not a wave file") << QStringLiteral("garbage.wav");
    }
    void aFileThatCannotBePlayedPlaysTheDefaultSound()
    {
        QFETCH(QString, name);
        QString output;
        auto player = diskPlayer(output);
        Recorder recorder;
        recorder.attach(*player);
        player->play(fsPath(file(name)));
        QCOMPARE(recorder.count(), std::size_t{1});
        QVERIFY(recorder.at(0).fallback);
        QCOMPARE(recorder.at(0).bytes, player->defaultSound().size());
        QVERIFY(recorder.at(0).bytes > 0);

        player.reset();
        QCOMPARE(playedSegments(readSamples(output), {}), QStringList{"default"});
    }

    void aNewSoundStopsTheOneStillPlaying()
    {
        QString output;
        auto player = diskPlayer(output);
        Recorder recorder;
        recorder.attach(*player);
        // The long sound plays on a thread of its own, as a background sound does.
        auto first = std::async(std::launch::async, [&] { player->play(fsPath(file("long.wav"))); });
        QVERIFY(QTest::qWaitFor([&] { return recorder.count() == 1; }, 10000));
        QVERIFY(waitUntilHeard(*player));
        player->play(fsPath(file("short.wav")));
        // Taken over, the first play() has returned long before its five seconds.
        QCOMPARE(first.wait_for(std::chrono::seconds(0)), std::future_status::ready);

        player.reset();
        const auto samples = readSamples(output);
        QCOMPARE(playedSegments(samples, {{12003, "long"}, {12001, "short"}}), (QStringList{"long", "short"}));
        QVERIFY(countOf(samples, 12003) < 5 * kRate * kChannels / 2);
        QCOMPARE(countOf(samples, 12001), qsizetype{2000 * 2});
    }

    void aCancelledOrStoppedSoundEndsEarly()
    {
        QString output;
        auto player = diskPlayer(output);
        Recorder recorder;
        recorder.attach(*player);

        // Cancelled through its cancel test.
        std::atomic<bool> cancel{false};
        auto first = std::async(std::launch::async, [&] { player->play(fsPath(file("long.wav")), [&] { return cancel.load(); }); });
        QVERIFY(QTest::qWaitFor([&] { return recorder.count() == 1; }, 10000));
        QVERIFY(waitUntilHeard(*player));
        cancel = true;
        QCOMPARE(first.wait_for(std::chrono::seconds(10)), std::future_status::ready);

        // Stopped from another thread.
        auto second = std::async(std::launch::async, [&] { player->play(fsPath(file("long2.wav"))); });
        QVERIFY(QTest::qWaitFor([&] { return recorder.count() == 2; }, 10000));
        QVERIFY(waitUntilHeard(*player));
        player->stop();
        QCOMPARE(second.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        QCOMPARE(player->queuedBytes(), 0u);

        // A play cancelled before it starts queues nothing.
        player->play(fsPath(file("short.wav")), [] { return true; });
        QCOMPARE(recorder.count(), std::size_t{2});

        player.reset();
        const auto samples = readSamples(output);
        QCOMPARE(playedSegments(samples, {{12003, "long"}, {12004, "long2"}}), (QStringList{"long", "long2"}));
        QVERIFY(countOf(samples, 12003) + countOf(samples, 12004) < 5 * kRate * kChannels);  // not one whole sound
        QCOMPARE(countOf(samples, 12001), qsizetype{0});
    }

    void withoutAnAudioDeviceEveryPlayIsSilent()
    {
        qputenv("SDL_AUDIODRIVER", "no-such-driver");
        cWavePlayer player;
        QVERIFY(!player.hasDevice());
        Recorder recorder;
        recorder.attach(player);
        QElapsedTimer clock;
        clock.start();
        player.play(fsPath(file("long.wav")));
        QVERIFY(clock.elapsed() < 4000);  // silence does not last the five seconds of the file
        player.play(fsPath(file("no such file.wav")));
        player.stop();
        QCOMPARE(recorder.count(), std::size_t{0});
        QCOMPARE(player.queuedBytes(), 0u);
        QVERIFY(player.defaultSound().empty());
    }

    void aDeviceCanBeOpenedAgainAfterOneWasClosed()
    {
        // The sound manager of one run and the next in the same process (as the
        // tests do) each open and close the device.
        for (int i = 0; i < 2; ++i) {
            QString output;
            auto player = diskPlayer(output);
            QVERIFY(player->hasDevice());
            player->play(fsPath(file("other.wav")));
            player.reset();
            QCOMPARE(countOf(readSamples(output), 12002), qsizetype{2000 * 2});
        }
    }
};

QTEST_GUILESS_MAIN(tst_cWavePlayer)
#include "tst_cWavePlayer.moc"
