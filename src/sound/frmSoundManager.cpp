#include "sound/frmSoundManager.h"

#include "cards/Random.h"
#include "payouts/BalanceText.h"
#include "settings/GameSettings.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QSettings>

#include <optional>
#include <stdexcept>

namespace {

constexpr std::int16_t kBigWinCount = 35;
constexpr std::int16_t kSmallWinCount = 50;
constexpr std::int16_t kNothingCount = 70;
constexpr std::int16_t kResetCredsCount = 31;
constexpr std::int16_t kSuperCount = 5;
constexpr std::int16_t kStoredCount = 35;  // "startup" and "quitting"

// A whole number from 1 to count, every value equally likely.
std::int16_t drawStart(std::int16_t count)
{
    return static_cast<std::int16_t>(1 + constants::randomInt(static_cast<std::int16_t>(count - 1)));
}

// The number after next: counts up and starts again at 1 after count.
void advance(std::int16_t& next, std::int16_t count)
{
    const int following = next + 1;
    next = following > count ? std::int16_t{1} : static_cast<std::int16_t>(following);
}

QString numberedFile(const QString& folder, int number)
{
    return folder + QString::number(number) + QStringLiteral(".wav");
}

// The stored text under key as a 16-bit number; a missing key reads as 0.
// A fraction rounds to the nearest whole number, a half to the even one.
std::int16_t readStoredNumber(const QSettings& settings, const QString& key)
{
    const QString text = settings.value(key, QStringLiteral("0")).toString();
    const std::optional<double> number = balance::readNumber(text.toStdString());
    if (!number) {
        throw std::invalid_argument("the stored value of \"" + key.toStdString() + "\" is not a number: \""
                                    + text.toStdString() + "\"");
    }
    const std::optional<std::int16_t> value = balance::toInt16(*number);
    if (!value) {
        throw std::out_of_range("the stored value of \"" + key.toStdString() + "\" does not fit in 16 bits: \""
                                + text.toStdString() + "\"");
    }
    return *value;
}

}  // namespace

frmSoundManager::frmSoundManager(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setFixedSize(312, 213);
    hide();

    m_player = std::make_unique<cWavePlayer>();
    pThread = std::make_unique<cThrenix>();
    m_quittingNext = 1;
    m_startupNext = 1;
    m_bigWinNext = drawStart(kBigWinCount);
    m_smallWinNext = drawStart(kSmallWinCount);
    m_nothingNext = drawStart(kNothingCount);
    m_resetCredsNext = drawStart(kResetCredsCount);
    m_superNext = drawStart(kSuperCount);
}

frmSoundManager::~frmSoundManager()
{
    stopWorker();
}

void frmSoundManager::setPlayStatus(bool on)
{
    m_playStatus = on;
}

void frmSoundManager::setEndOfProgram(EndOfProgram endOfProgram)
{
    m_endOfProgram = std::move(endOfProgram);
}

void frmSoundManager::pumpTheJam(const QString& category)
{
    if (!m_playStatus)
        return;

    struct Rotating {
        const char* name;
        std::int16_t frmSoundManager::*next;
        std::int16_t count;
    };
    static constexpr Rotating rotating[] = {
        {"big win", &frmSoundManager::m_bigWinNext, kBigWinCount},
        {"small win", &frmSoundManager::m_smallWinNext, kSmallWinCount},
        {"nothing", &frmSoundManager::m_nothingNext, kNothingCount},
        {"reset creds", &frmSoundManager::m_resetCredsNext, kResetCredsCount},
    };

    if (category == QLatin1String("about")) {
        m_soundPath = QStringLiteral("misc/2.wav");
        startInBackground();
        return;
    }
    if (category == QLatin1String("super")) {
        m_soundPath = numberedFile(QStringLiteral("misc/"), m_superNext + 2);
        startInBackground();
        advance(m_superNext, kSuperCount);
        return;
    }
    for (const Rotating& r : rotating) {
        if (category == QLatin1String(r.name)) {
            std::int16_t& next = this->*r.next;
            m_soundPath = numberedFile(QLatin1String(r.name) + QLatin1Char('/'), next);
            startInBackground();
            advance(next, r.count);
            return;
        }
    }
    if (category == QLatin1String("quitting")) {
        playStored(QStringLiteral("quitting\\"), QStringLiteral("quitting/"), m_quittingNext, true);
        return;
    }
    if (category == QLatin1String("startup"))
        playStored(QStringLiteral("startup\\"), QStringLiteral("startup/"), m_startupNext, false);
}

void frmSoundManager::playStored(const QString& key, const QString& folder, std::int16_t& next, bool foreground)
{
    const std::unique_ptr<QSettings> settings = openGameSettings();
    next = readStoredNumber(*settings, key);
    if (next == 0)
        next = 1;
    m_soundPath = numberedFile(folder, next);
    if (foreground)
        playInForeground();
    else
        startInBackground();
    advance(next, kStoredCount);
    settings->setValue(key, QString::number(next));
    settings->sync();
    if (settings->status() != QSettings::NoError)
        throw std::runtime_error("the settings store could not be written: " + settings->fileName().toStdString());
}

std::string frmSoundManager::fullPath() const
{
    return QFile::encodeName(QStringLiteral("Sounds/") + m_soundPath).toStdString();
}

void frmSoundManager::startInBackground()
{
    if (!pThread)
        throw std::logic_error("the sound manager has been unloaded");
    {
        std::lock_guard<std::mutex> lock(m_requestLock);
        m_requestPath = fullPath();
        ++m_requestNumber;
    }
    pThread->startRoutine(this, QStringLiteral("playMySound"), QVariant(0));
}

void frmSoundManager::playInForeground()
{
    // Withdraw any background request, so that the worker neither keeps
    // playing nor starts a sound over this one.
    {
        std::lock_guard<std::mutex> lock(m_requestLock);
        m_requestPath.clear();
        ++m_requestNumber;
    }
    m_player->play(fullPath());
}

void frmSoundManager::playMySound(int /*ignored*/)
{
    try {
        std::string path;
        std::uint64_t number = 0;
        {
            std::lock_guard<std::mutex> lock(m_requestLock);
            number = m_requestNumber.load();
            if (number == m_takenRequest)
                return;  // an earlier run has already played the latest request
            m_takenRequest = number;
            path = m_requestPath;
        }
        if (path.empty())
            return;
        m_player->play(path, [this, number] { return m_requestNumber.load() != number || cThrenix::stopRequested(); });
    } catch (...) {
        // A sound that cannot be played is not heard; nothing else depends on it.
    }
}

void frmSoundManager::stopWorker()
{
    if (!pThread)
        return;
    if (pThread->isRunning()) {
        pThread->stopRoutine(0);
        m_player->stop();
    }
    pThread->release();
    pThread.reset();
}

void frmSoundManager::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    stopWorker();
    if (m_endOfProgram)
        m_endOfProgram();
    else
        QCoreApplication::exit(0);
}

void frmSoundManager::closeEvent(QCloseEvent* event)
{
    event->accept();
    unload();
}
