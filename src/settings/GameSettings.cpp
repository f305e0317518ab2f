#include "settings/GameSettings.h"

#include "settings/cSettingsFileCheck.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <sys/stat.h>

#include <optional>
#include <utility>

namespace {

// Which file a path names now: a file replaced by a rename is a new one.
std::optional<std::pair<dev_t, ino_t>> fileIdentity(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return std::make_pair(info.st_dev, info.st_ino);
}

}  // namespace

namespace {

// A damaged file is read through a format of its own, on the same file
// name: its read takes the entries that cSettingsFileCheck finds line by
// line, and its write stores them as a clean INI file (written by
// QSettings' own INI writer, so the file is as the game always writes it).
bool readDamagedFile(QIODevice& device, QSettings::SettingsMap& map)
{
    const cSettingsFileCheck check(device.readAll());
    const QString section = QLatin1String(gamesettings::kSection) + QLatin1Char('/');
    for (auto it = check.entries().cbegin(); it != check.entries().cend(); ++it)
        map.insert(section + it.key(), it.value());
    return true;
}

bool writeCleanFile(QIODevice& device, const QSettings::SettingsMap& map)
{
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return false;
    const QString file = scratch.filePath(QStringLiteral("clean.ini"));
    {
        QSettings clean(file, QSettings::IniFormat);
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            clean.setValue(it.key(), it.value());
        clean.sync();
        if (clean.status() != QSettings::NoError)
            return false;
    }
    QFile written(file);
    if (!written.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = written.readAll();
    return device.write(bytes) == bytes.size();
}

QSettings::Format damagedFileFormat()
{
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("ini"), readDamagedFile, writeCleanFile);
    return format;
}

// Damaged files met in this run, by file name and content, each with the
// copy kept of it; and the notice not yet taken.
struct cDamageRecord {
    QMutex mutex;
    QSet<QByteArray> seen;
    std::optional<QString> notice;
};

cDamageRecord& damageRecord()
{
    static cDamageRecord record;
    return record;
}

// Keeps the damaged bytes beside the file, once: a copy already there with
// the same bytes is the copy. Returns its name, empty when none could be made.
QString keepDamagedCopy(const QString& file, const QByteArray& bytes)
{
    const QFileInfo info(file);
    const QDir folder = info.absoluteDir();
    const QString prefix = info.fileName() + QStringLiteral(".damaged-");
    for (const QString& name : folder.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden)) {
        QFile existing(folder.filePath(name));
        if (existing.size() == bytes.size() && existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
            return existing.fileName();
    }
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    for (int n = 1; n < 100; ++n) {
        const QString name = folder.filePath(prefix + stamp + (n > 1 ? QStringLiteral("-%1").arg(n) : QString()));
        QFile copy(name);
        if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (copy.exists())
                continue;
            return {};
        }
        if (copy.write(bytes) == bytes.size() && copy.flush()) {
            copy.close();
            return name;
        }
        copy.remove();
        return {};
    }
    return {};
}

QString repairNotice(const cSettingsFileCheck& check, const QString& copy)
{
    QString text = QStringLiteral("The settings file was damaged and has been repaired.");
    const std::optional<QString> balance = check.entry(QStringLiteral("QTR"));
    if (balance && cSettingsFileCheck::validValue(QStringLiteral("QTR"), *balance))
        text += QStringLiteral(" Your stored balance of %1 credits was read from it and kept.").arg(balance->trimmed());
    else
        text += QStringLiteral(" No stored balance could be read from it.");
    text += copy.isEmpty() ? QStringLiteral("\n\nA copy of the damaged file could not be kept.")
                           : QStringLiteral("\n\nThe damaged file is kept as \"%1\".").arg(copy);
    return text;
}

}  // namespace

QString gameSettingsFile()
{
    // QSettings reads a file as soon as it is opened, and keeps what it read
    // for the next QSettings of the same file: the store's folder is asked
    // of a file beside it that does not exist.
    const QSettings beside(QSettings::IniFormat, QSettings::UserScope, gamesettings::kOrganization,
                           QStringLiteral("%1.folder").arg(QLatin1String(gamesettings::kApplication)));
    return QFileInfo(beside.fileName()).absoluteDir().filePath(QLatin1String(gamesettings::kApplication)
                                                               + QStringLiteral(".ini"));
}

std::unique_ptr<QSettings> openGameSettings()
{
    const QString file = gameSettingsFile();
    QByteArray bytes;
    QFile in(file);
    if (in.open(QIODevice::ReadOnly))
        bytes = in.readAll();
    const cSettingsFileCheck check(bytes);
    const bool damaged = !check.clean();
    if (damaged) {
        cDamageRecord& record = damageRecord();
        const QMutexLocker lock(&record.mutex);
        const QByteArray key = file.toUtf8() + '\0' + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
        if (!record.seen.contains(key)) {
            record.seen.insert(key);
            record.notice = repairNotice(check, keepDamagedCopy(file, bytes));
        }
    }
    auto settings = std::make_unique<QSettings>(damaged ? damagedFileFormat() : QSettings::IniFormat,
                                                QSettings::UserScope, gamesettings::kOrganization,
                                                gamesettings::kApplication);
    settings->beginGroup(gamesettings::kSection);
    return settings;
}

std::optional<QString> takeSettingsRepairNotice()
{
    cDamageRecord& record = damageRecord();
    const QMutexLocker lock(&record.mutex);
    return std::exchange(record.notice, std::nullopt);
}

cStoreError::cStoreError(const QString& file, bool writing)
    : std::runtime_error((writing ? "the settings file could not be written: " : "the settings file could not be read: ")
                         + file.toStdString()),
      m_file(file),
      m_writing(writing)
{
}

std::unique_ptr<QSettings> openGameSettingsForReading()
{
    std::unique_ptr<QSettings> settings = openGameSettings();
    if (settings->status() == QSettings::AccessError)
        throw cStoreError(settings->fileName(), false);
    return settings;
}

namespace {

// A copy of the game killed just as it created the store's lock file (or one
// of the locks QLockFile takes while it removes a stale one: <file>.lock.rmlock,
// <file>.lock.rmlock.rmlock ...) leaves an empty file behind that names no
// process. QSettings waits 30 seconds before it takes such a lock over, with
// the window frozen meanwhile. A running copy writes its name into a lock
// file the moment it creates it, so an empty one a few seconds old has been
// abandoned: it is removed here. Lock files that name their process are left
// to QSettings, which takes them over at once when that process has gone.
// Whether a file's name is lockName followed by any number of ".rmlock".
// Matched by hand: a pattern would load the regular-expression library on
// the start-up's first write.
bool isLockFile(QStringView name, QStringView lockName)
{
    if (!name.startsWith(lockName))
        return false;
    QStringView rest = name.mid(lockName.size());
    while (rest.startsWith(u".rmlock"))
        rest = rest.mid(7);
    return rest.isEmpty();
}

void clearAbandonedLocks(const QString& file)
{
    constexpr qint64 kAbandonedAfterMs = 3000;
    const QFileInfo store(file);
    const QString lockName = store.fileName() + QStringLiteral(".lock");
    const QDir folder = store.absoluteDir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden, QDir::Unsorted)) {
        if (!isLockFile(name, lockName))
            continue;
        const QString path = folder.filePath(name);
        for (;;) {
            const QFileInfo info(path);
            if (!info.exists() || info.size() > 0)
                break;
            const qint64 age = info.lastModified().msecsTo(QDateTime::currentDateTime());
            if (age > kAbandonedAfterMs || age < 0) {
                QFile::remove(path);
                break;
            }
            QThread::msleep(50);
        }
    }
}

}  // namespace

void writeGameSettings(QSettings& settings)
{
    const QString file = settings.fileName();
    const auto before = fileIdentity(file);
    clearAbandonedLocks(file);
    settings.sync();
    switch (settings.status()) {
    case QSettings::NoError:
        return;
    case QSettings::FormatError: {
        // The file read before the write was damaged, and QSettings keeps
        // the first problem it meets: whether the write went through shows
        // only on disk. A written store is a new file put in place.
        const auto after = fileIdentity(file);
        if (after && after != before)
            return;
        break;
    }
    case QSettings::AccessError:
        break;
    }
    throw cStoreError(file, true);
}
