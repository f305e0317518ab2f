#include "sound/frmSoundManager.h"

#include "cards/Random.h"
#include "evaluation/SoundCatalogue.h"
#include "payouts/BalanceText.h"
#include "settings/GameSettings.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QSettings>

#include <optional>
#include <stdexcept>

namespace {

using constants::soundCategory;
using constants::SoundCategory;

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

// The file of a category whose next number is next (1 for its first file),
// relative to "Sounds/".
QString numberedFile(const SoundCategory& category, int next)
{
    return QString::fromLatin1(category.folder.data(), static_cast<int>(category.folder.size()))
           + QString::number(category.first + next - 1) + QStringLiteral(".wav");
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
    m_bigWinNext = drawStart(soundCategory("big win").count);
    m_smallWinNext = drawStart(soundCategory("small win").count);
    m_nothingNext = drawStart(soundCategory("nothing").count);
    m_resetCredsNext = drawStart(soundCategory("reset creds").count);
    m_superNext = drawStart(soundCategory("super").count);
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
    const SoundCategory* found = constants::findSoundCategory(category.toStdString());
    if (!found)
        return;
    switch (found->rotation) {
    case constants::SoundRotation::Single:
        m_soundPath = numberedFile(*found, 1);
        startInBackground();
        return;
    case constants::SoundRotation::InMemory: {
        std::int16_t& next = nextNumber(*found);
        m_soundPath = numberedFile(*found, next);
        startInBackground();
        advance(next, found->count);
        return;
    }
    case constants::SoundRotation::Stored:
        // The quitting sound plays to its end before the program goes on.
        playStored(*found, found->name == "quitting");
        return;
    }
}

std::int16_t& frmSoundManager::nextNumber(const SoundCategory& category)
{
    struct Next {
        std::string_view name;
        std::int16_t frmSoundManager::*next;
    };
    static constexpr Next numbers[] = {
        {"super", &frmSoundManager::m_superNext},       {"big win", &frmSoundManager::m_bigWinNext},
        {"small win", &frmSoundManager::m_smallWinNext}, {"nothing", &frmSoundManager::m_nothingNext},
        {"reset creds", &frmSoundManager::m_resetCredsNext}, {"quitting", &frmSoundManager::m_quittingNext},
        {"startup", &frmSoundManager::m_startupNext},
    };
    for (const Next& n : numbers) {
        if (n.name == category.name)
            return this->*n.next;
    }
    throw std::logic_error("no next number kept for the sound category \"" + std::string(category.name) + "\"");
}

void frmSoundManager::playStored(const SoundCategory& category, bool foreground)
{
    // The key is the category's name followed by a backslash: "startup\" and "quitting\".
    const QString key = QString::fromLatin1(category.name.data(), static_cast<int>(category.name.size()))
                        + QLatin1Char('\\');
    std::int16_t& next = nextNumber(category);
    const std::unique_ptr<QSettings> settings = openGameSettings();
    next = readStoredNumber(*settings, key);
    if (next == 0)
        next = 1;
    m_soundPath = numberedFile(category, next);
    if (foreground)
        playInForeground();
    else
        startInBackground();
    advance(next, category.count);
    settings->setValue(key, QString::number(next));
    writeGameSettings(*settings);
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
