#include "settings/GameSettings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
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

std::unique_ptr<QSettings> openGameSettings()
{
    auto settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                gamesettings::kOrganization, gamesettings::kApplication);
    settings->beginGroup(gamesettings::kSection);
    return settings;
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
void clearAbandonedLocks(const QString& file)
{
    constexpr qint64 kAbandonedAfterMs = 3000;
    const QFileInfo store(file);
    const QString lockName = store.fileName() + QStringLiteral(".lock");
    const QRegularExpression lockPattern(QStringLiteral("^") + QRegularExpression::escape(lockName)
                                         + QStringLiteral("(\\.rmlock)*$"));
    const QDir folder = store.absoluteDir();
    for (const QString& name : folder.entryList({lockName + QLatin1Char('*')}, QDir::Files | QDir::Hidden)) {
        if (!lockPattern.match(name).hasMatch())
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
