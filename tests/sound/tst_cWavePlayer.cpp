// Wave playback through SDL's audio device, checked on what the "disk"
// driver wrote: whole sounds, conversion, the default sound, one sound
// stopping another, and a machine without any audio device.
#include "SoundTestSupport.h"
#include "sound/cWavePlayer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

using namespace soundtest;

namespace {

constexpr std::int16_t kShort = 12001;  // 2000 frames
constexpr std::int16_t kOther = 12002;  // 2000 frames
constexpr std::int16_t kLong = 12003;   // five seconds
constexpr std::int16_t kLong2 = 12004;  // five seconds
constexpr qsizetype kShortSamples = 2000 * kChannels;
constexpr qsizetype kLongSamples = 5 * kRate * kChannels;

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

// Waits until the device has begun to take the long sound that was queued.
bool waitUntilHeard(const cWavePlayer& player)
{
    return waitFor([&] { return player.queuedBytes() < std::uint32_t(kLongSamples * 2); });
}

class WavePlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(s_dir->isValid());
        ASSERT_TRUE(writeConstantWave(file("short.wav"), 2000, kShort));
        ASSERT_TRUE(writeConstantWave(file("other.wav"), 2000, kOther));
        ASSERT_TRUE(writeConstantWave(file("long.wav"), 5 * kRate, kLong));
        ASSERT_TRUE(writeConstantWave(file("long2.wav"), 5 * kRate, kLong2));
        ASSERT_TRUE(writeToneWave8Bit(file("mono8.wav"), 11025, 22050, 1));  // half a second
        QFile garbage(file("garbage.wav"));
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        garbage.write("RIFF this is not a wave file at all");
        QFile(file("empty.wav")).open(QIODevice::WriteOnly);
        QFile whole(file("short.wav"));
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        QFile truncated(file("truncated.wav"));
        ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
        truncated.write(bytes.left(bytes.size() / 2));
    }
    static void TearDownTestSuite() { s_dir.reset(); }

    static QString file(const QString& name) { return s_dir->filePath(name); }
    static std::string path(const QString& name) { return QFile::encodeName(file(name)).toStdString(); }

    // A player on the disk driver, writing to m_output.
    std::unique_ptr<cWavePlayer> diskPlayer()
    {
        static int outputs = 0;
        m_output = file(QStringLiteral("out%1.raw").arg(++outputs));
        useDiskDriver(m_output);
        auto player = std::make_unique<cWavePlayer>();
        m_recorder.attach(*player);
        return player;
    }

    // Closes the device and returns what it played.
    QList<std::int16_t> close(std::unique_ptr<cWavePlayer>& player)
    {
        player.reset();
        return readSamples(m_output);
    }

    static inline std::unique_ptr<QTemporaryDir> s_dir;
    QString m_output;
    Recorder m_recorder;
};

}  // namespace

TEST_F(WavePlayerTest, PlaysTheWholeFileAndReturnsWhenItHasPlayed)
{
    auto player = diskPlayer();
    ASSERT_TRUE(player->hasDevice());
    // The disk driver grants the format asked for, so fixtures pass unchanged.
    ASSERT_EQ(player->deviceSpec().freq, kRate);
    ASSERT_EQ(player->deviceSpec().channels, kChannels);
    ASSERT_EQ(player->deviceSpec().format, AUDIO_S16SYS);

    player->play(path("short.wav"));
    ASSERT_EQ(m_recorder.count(), 1u);
    EXPECT_EQ(m_recorder.at(0).path, path("short.wav"));
    EXPECT_FALSE(m_recorder.at(0).fallback);
    EXPECT_EQ(m_recorder.at(0).bytes, std::size_t(kShortSamples * 2));
    EXPECT_EQ(player->queuedBytes(), 0u);  // the device has taken it all

    const auto samples = close(player);
    EXPECT_EQ(countOf(samples, kShort), kShortSamples);
    EXPECT_EQ(playedSegments(samples, {{kShort, "short"}}), QStringList{"short"});
}

TEST_F(WavePlayerTest, AHeldOpeningPlaysOnceReleasedAndAtTheLatestAfterTheLimit)
{
    // Held: the sound waits for the release, then plays whole.
    cWavePlayer::holdOpenings();
    auto player = diskPlayer();
    auto played = std::async(std::launch::async, [&] { player->play(path("short.wav")); });
    EXPECT_EQ(played.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    EXPECT_EQ(m_recorder.count(), 0u);
    cWavePlayer::releaseOpenings();
    ASSERT_EQ(played.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    ASSERT_EQ(m_recorder.count(), 1u);
    EXPECT_EQ(countOf(close(player), kShort), kShortSamples);

    // Never released: the opening goes ahead after the limit.
    cWavePlayer::holdOpenings();
    QElapsedTimer waited;
    waited.start();
    auto late = diskPlayer();
    late->play(path("short.wav"));
    EXPECT_GE(waited.elapsed(), cWavePlayer::kHoldLimit.count() - 50);
    ASSERT_EQ(m_recorder.count(), 2u);
    EXPECT_EQ(countOf(close(late), kShort), kShortSamples);
    cWavePlayer::releaseOpenings();
}

TEST_F(WavePlayerTest, ConvertsAFileToTheDeviceFormat)
{
    auto player = diskPlayer();
    player->play(path("mono8.wav"));
    ASSERT_EQ(m_recorder.count(), 1u);
    EXPECT_FALSE(m_recorder.at(0).fallback);
    // Half a second at 44100 Hz, stereo, 16 bits.
    EXPECT_EQ(m_recorder.at(0).bytes, std::size_t(kRate / 2 * kChannels * 2));

    const auto samples = close(player);
    const auto loud = std::count_if(samples.begin(), samples.end(), [](std::int16_t s) { return std::abs(s) > 8000; });
    EXPECT_GT(loud, kRate / 4);  // the tone reached the output
}

TEST_F(WavePlayerTest, AFileThatCannotBePlayedPlaysTheDefaultSound)
{
    for (const char* name : {"no such file.wav", "garbage.wav", "empty.wav", "truncated.wav"}) {
        SCOPED_TRACE(name);
        m_recorder.played.clear();
        auto player = diskPlayer();
        player->play(path(name));
        ASSERT_EQ(m_recorder.count(), 1u);
        EXPECT_TRUE(m_recorder.at(0).fallback);
        EXPECT_GT(m_recorder.at(0).bytes, 0u);
        EXPECT_EQ(m_recorder.at(0).bytes, player->defaultSound().size());
        EXPECT_EQ(playedSegments(close(player), {}), QStringList{"default"});
    }
}

TEST_F(WavePlayerTest, ANewSoundStopsTheOneStillPlaying)
{
    auto player = diskPlayer();
    // The long sound plays on a thread of its own, as a background sound does.
    auto first = std::async(std::launch::async, [&] { player->play(path("long.wav")); });
    ASSERT_TRUE(waitFor([&] { return m_recorder.count() == 1; }));
    ASSERT_TRUE(waitUntilHeard(*player));
    player->play(path("short.wav"));
    // Taken over, the first play() has returned long before its five seconds.
    EXPECT_EQ(first.wait_for(std::chrono::seconds(0)), std::future_status::ready);

    const auto samples = close(player);
    EXPECT_EQ(playedSegments(samples, {{kLong, "long"}, {kShort, "short"}}), (QStringList{"long", "short"}));
    EXPECT_LT(countOf(samples, kLong), kLongSamples / 2);
    EXPECT_EQ(countOf(samples, kShort), kShortSamples);
}

TEST_F(WavePlayerTest, ACancelledOrStoppedSoundEndsEarly)
{
    auto player = diskPlayer();

    // Cancelled through its cancel test.
    std::atomic<bool> cancel{false};
    auto first = std::async(std::launch::async, [&] { player->play(path("long.wav"), [&] { return cancel.load(); }); });
    ASSERT_TRUE(waitFor([&] { return m_recorder.count() == 1; }));
    ASSERT_TRUE(waitUntilHeard(*player));
    cancel = true;
    ASSERT_EQ(first.wait_for(std::chrono::seconds(10)), std::future_status::ready);

    // Stopped from another thread.
    auto second = std::async(std::launch::async, [&] { player->play(path("long2.wav")); });
    ASSERT_TRUE(waitFor([&] { return m_recorder.count() == 2; }));
    ASSERT_TRUE(waitUntilHeard(*player));
    player->stop();
    ASSERT_EQ(second.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(player->queuedBytes(), 0u);

    // A play cancelled before it starts queues nothing.
    player->play(path("short.wav"), [] { return true; });
    EXPECT_EQ(m_recorder.count(), 2u);

    const auto samples = close(player);
    EXPECT_EQ(playedSegments(samples, {{kLong, "long"}, {kLong2, "long2"}}), (QStringList{"long", "long2"}));
    EXPECT_LT(countOf(samples, kLong) + countOf(samples, kLong2), kLongSamples);  // not one whole sound
    EXPECT_EQ(countOf(samples, kShort), 0);
}

TEST_F(WavePlayerTest, WithoutAnAudioDeviceEveryPlayIsSilent)
{
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    cWavePlayer player;
    EXPECT_FALSE(player.hasDevice());
    m_recorder.attach(player);
    QElapsedTimer clock;
    clock.start();
    player.play(path("long.wav"));
    EXPECT_LT(clock.elapsed(), 4000);  // silence does not last the five seconds of the file
    player.play(path("no such file.wav"));
    player.stop();
    EXPECT_EQ(m_recorder.count(), 0u);
    EXPECT_EQ(player.queuedBytes(), 0u);
    EXPECT_TRUE(player.defaultSound().empty());
}

TEST_F(WavePlayerTest, ADeviceCanBeOpenedAgainAfterOneWasClosed)
{
    // Each sound manager opens and closes the device; the tests make several.
    for (int i = 0; i < 2; ++i) {
        auto player = diskPlayer();
        ASSERT_TRUE(player->hasDevice());
        player->play(path("other.wav"));
        EXPECT_EQ(countOf(close(player), kOther), kShortSamples);
    }
}

TEST_F(WavePlayerTest, LeavesTheProgramsSignalsAlone)
{
    // Ending the program with SIGTERM or SIGINT must still work while a device is open.
    const int watched[] = {SIGTERM, SIGINT};
    std::vector<void (*)(int)> before;
    for (const int signal : watched) {
        struct sigaction action {};
        ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
        before.push_back(action.sa_handler);
    }
    auto player = diskPlayer();
    ASSERT_TRUE(player->hasDevice());
    for (std::size_t i = 0; i < std::size(watched); ++i) {
        struct sigaction action {};
        ASSERT_EQ(sigaction(watched[i], nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, before[i]) << "signal " << watched[i];
    }
}
