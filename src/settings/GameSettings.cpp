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

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

// The largest settings file the game reads: its entries take a few hundred
// bytes, and each of the player's own tables (at most a few hundred of them)
// a few hundred more. A larger file was not written by the game.
constexpr qint64 kLargestFile = 1024 * 1024;

// What stands at the store's path, found without opening anything that is
// not a regular file: a named pipe would keep the open waiting for a writer,
// a device would be read without end.
struct cStoreFile {
    enum class Kind {
        Missing,     // nothing there: an empty store
        Read,        // a regular file (or a link to the game's settings), read whole
        Unreadable,  // a regular file that cannot be opened (no permission): left to QSettings
        Refused,     // not the game's settings file: neither read nor written
    };
    Kind kind = Kind::Missing;
    QByteArray bytes;  // Read: the file's bytes
    QString refusal;   // Refused: what stands there, in the player's words
};

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("something other than a file");
}

// Reads a regular file whole, up to the largest size the game reads. The
// file is opened without waiting and checked again once open, so that
// whatever was put in its place after the first look is never read.
cStoreFile readRegularFile(const QString& file)
{
    cStoreFile found;
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        found.kind = errno == ENOENT ? cStoreFile::Kind::Missing : cStoreFile::Kind::Unreadable;
        return found;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        found.kind = cStoreFile::Kind::Unreadable;
        return found;
    }
    const auto tooLarge = [&](qint64 size) {
        found.kind = cStoreFile::Kind::Refused;
        found.refusal = QStringLiteral("The settings file \"%1\" is %2 bytes long, far more than Quintara's "
                                       "settings ever take.")
                            .arg(file)
                            .arg(size);
    };
    if (!S_ISREG(info.st_mode)) {
        found.kind = cStoreFile::Kind::Refused;
        found.refusal = QStringLiteral("The settings file \"%1\" is %2, not a file.").arg(file, kindOf(info.st_mode));
    } else if (info.st_size > kLargestFile) {
        tooLarge(info.st_size);
    } else {
        found.kind = cStoreFile::Kind::Read;
        found.bytes.resize(static_cast<qsizetype>(info.st_size));
        qsizetype got = 0;
        for (;;) {
            if (got == found.bytes.size()) {
                if (found.bytes.size() > kLargestFile)
                    break;
                found.bytes.resize(found.bytes.size() + 4096);  // the file grew since fstat
            }
            const ssize_t n = ::read(fd, found.bytes.data() + got, static_cast<size_t>(found.bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                found = {};
                found.kind = cStoreFile::Kind::Unreadable;
                break;
            }
            if (n == 0)
                break;
            got += n;
        }
        if (found.kind == cStoreFile::Kind::Read) {
            found.bytes.truncate(got);
            if (got > kLargestFile)
                tooLarge(got);
        }
    }
    ::close(fd);
    if (found.kind == cStoreFile::Kind::Refused)
        found.bytes.clear();
    return found;
}

// Looks at the store's path. A symbolic link is followed only to a file that
// reads as the game's settings (it holds the section the balance is kept
// in): the store writes through a link, and a link to any other file would
// have that file replaced by the game's.
cStoreFile inspectStoreFile(const QString& file)
{
    const QByteArray path = QFile::encodeName(file);
    cStoreFile found;
    // QSettings takes a lock beside the file before it writes, and reads a
    // lock file that is there already: it must be a file too.
    const QString lockFile = file + QStringLiteral(".lock");
    struct stat lock {};
    if (::stat(QFile::encodeName(lockFile).constData(), &lock) == 0 && !S_ISREG(lock.st_mode)) {
        found.kind = cStoreFile::Kind::Refused;
        found.refusal = QStringLiteral("The settings file's lock \"%1\" is %2, not a file.").arg(lockFile, kindOf(lock.st_mode));
        return found;
    }
    struct stat link {};
    if (::lstat(path.constData(), &link) != 0) {
        found.kind = errno == ENOENT ? cStoreFile::Kind::Missing : cStoreFile::Kind::Unreadable;
        return found;
    }
    if (!S_ISLNK(link.st_mode)) {
        if (!S_ISREG(link.st_mode)) {
            found.kind = cStoreFile::Kind::Refused;
            found.refusal = QStringLiteral("The settings file \"%1\" is %2, not a file.").arg(file, kindOf(link.st_mode));
            return found;
        }
        return readRegularFile(file);
    }

    const QString target = QFileInfo(file).symLinkTarget();
    struct stat info {};
    if (::stat(path.constData(), &info) != 0) {
        if (errno != ENOENT && errno != ELOOP && errno != ENOTDIR) {
            found.kind = cStoreFile::Kind::Unreadable;
            return found;
        }
        found.kind = cStoreFile::Kind::Refused;
        found.refusal = QStringLiteral("The settings file \"%1\" is a link to \"%2\", which is not there.").arg(file, target);
        return found;
    }
    if (!S_ISREG(info.st_mode)) {
        found.kind = cStoreFile::Kind::Refused;
        found.refusal = QStringLiteral("The settings file \"%1\" is a link to \"%2\", which is %3, not a file.")
                            .arg(file, target, kindOf(info.st_mode));
        return found;
    }
    found = readRegularFile(file);
    if (found.kind == cStoreFile::Kind::Read && !cSettingsFileCheck(found.bytes).hasGameSection()) {
        found = {};
        found.kind = cStoreFile::Kind::Refused;
        found.refusal = QStringLiteral("The settings file \"%1\" is a link to \"%2\", which is not Quintara's settings.")
                            .arg(file, target);
    }
    return found;
}

// The store handed out in place of a file that is refused: a file that can
// never be made (nothing is a folder under /dev/null), so that it reads as
// empty and every write to it fails, as a store that cannot be written does.
const QString& standIn()
{
    static const QString path = QStringLiteral("/dev/null/quintara-settings-refused.ini");
    return path;
}

bool isStandIn(const QSettings& settings)
{
    return settings.fileName() == standIn();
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

// Damaged and refused files met in this run, by file name and content (or
// what was refused); and the notice not yet taken.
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

// Keeps the notice of a problem met for the first time in this run (key
// names the file and the problem), made by text only then.
template <typename Text>
void noteOnce(const QByteArray& key, Text text)
{
    cDamageRecord& record = damageRecord();
    const QMutexLocker lock(&record.mutex);
    if (!record.seen.contains(key)) {
        record.seen.insert(key);
        record.notice = text();
    }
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
    const cStoreFile found = inspectStoreFile(file);
    if (found.kind == cStoreFile::Kind::Refused) {
        noteOnce(file.toUtf8() + '\0' + found.refusal.toUtf8(), [&] {
            return found.refusal
                   + QStringLiteral("\n\nQuintara leaves it as it is and plays without it: your stored balance "
                                    "is not read, and nothing is stored until it is moved aside.");
        });
        auto settings = std::make_unique<QSettings>(standIn(), QSettings::IniFormat);
        settings->beginGroup(gamesettings::kSection);
        return settings;
    }
    const QByteArray& bytes = found.bytes;
    const cSettingsFileCheck check(bytes);
    const bool damaged = !check.clean();
    if (damaged) {
        noteOnce(file.toUtf8() + '\0' + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256),
                 [&] { return repairNotice(check, keepDamagedCopy(file, bytes)); });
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
    if (isStandIn(*settings))
        throw cStoreError(gameSettingsFile(), false);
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
    if (isStandIn(settings))
        throw cStoreError(gameSettingsFile(), true);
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

namespace {

// Moves settings, opened inside the game's section, into group (none: the
// section itself).
void enterFeatureGroup(QSettings& settings, const QString& group)
{
    if (group.isEmpty())
        return;
    settings.endGroup();
    settings.beginGroup(group);
}

}  // namespace

QVariant readFeatureValue(const QString& group, const QString& key, const QVariant& fallback)
{
    try {
        std::unique_ptr<QSettings> settings = openGameSettingsForReading();
        enterFeatureGroup(*settings, group);
        return settings->value(key, fallback);
    } catch (const std::exception&) {
        return fallback;
    }
}

bool writeFeatureValue(const QString& group, const QString& key, const QVariant& value)
{
    try {
        std::unique_ptr<QSettings> settings = openGameSettings();
        enterFeatureGroup(*settings, group);
        settings->setValue(key, value);
        if (!group.isEmpty()) {
            settings->endGroup();
            settings->beginGroup(QLatin1String(gamesettings::kSection));
        }
        writeGameSettings(*settings);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
