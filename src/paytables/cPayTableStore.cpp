/*
 * Keeps the player's own tables and each game's chosen table in the settings store's own group
 * through QSettings. Every call opens a fresh QSettings with openGroup; the calls that write end
 * in check, which flushes and throws when the store reports an error. readArray reads the "Tables"
 * array entry by entry with readPlayerTable and turns each entry it cannot read into a note, so
 * one bad entry never stops the others. peekTables reads a given settings file the same way, after
 * refusing a file that cSettingsFileCheck finds damaged.
 */
#include "paytables/cPayTableStore.h"

#include "evaluation/GameCatalogue.h"
#include "settings/GameSettings.h"
#include "settings/cSettingsFileCheck.h"

#include <QFile>

#include <stdexcept>

namespace {

const QString kTables = QStringLiteral("Tables");
const QString kText = QStringLiteral("text");

QString chosenKey(std::int32_t gameCode)
{
    // One key per game, for example "Chosen/3" for code 3.
    return QStringLiteral("Chosen/%1").arg(gameCode);
}

// The store's own group, beside the section the game's other entries live in.
std::unique_ptr<QSettings> openGroup()
{
    std::unique_ptr<QSettings> settings = openGameSettings();
    // Leaves the group openGameSettings entered, so that the store's group sits beside that
    // section rather than inside it.
    settings->endGroup();
    settings->beginGroup(cPayTableStore::kGroup);
    return settings;
}

void check(QSettings& settings)
{
    // sync is needed first: only after it does status() tell whether the write reached the file.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw std::runtime_error("the settings file could not be written");
}

// The tables of the store's group, settings being in it.
cPayTableStore::Reading readArray(QSettings& settings)
{
    cPayTableStore::Reading reading;
    // The count comes from the array's stored size; places 0..size-1 are read in order, and notes
    // number them from 1.
    const int size = settings.beginReadArray(kTables);
    for (int i = 0; i < size; ++i) {
        settings.setArrayIndex(i);
        const QVariant value = settings.value(kText);
        // A place with no value or a value that is not a string is skipped with a note rather than
        // read as an empty table.
        if (!value.isValid() || value.typeId() != QMetaType::QString) {
            reading.notes << QStringLiteral("Stored table %1 was skipped: it holds no table text.").arg(i + 1);
            continue;
        }
        const paytables::PlayerTableReading table = paytables::readPlayerTable(value.toString().toStdString());
        if (!table.table) {
            reading.notes << QStringLiteral("Stored table %1 was skipped: %2")
                                 .arg(i + 1)
                                 .arg(QString::fromStdString(table.problem));
            continue;
        }
        reading.tables.push_back(*table.table);
    }
    settings.endArray();
    return reading;
}

}  // namespace

cPayTableStore::Reading cPayTableStore::readTables()
{
    const std::unique_ptr<QSettings> settings = openGroup();
    return readArray(*settings);
}

cPayTableStore::Reading cPayTableStore::peekTables(const QString& file)
{
    QFile in(file);
    // A missing file gives an empty reading with no note; a file that exists but cannot be opened
    // gives a note.
    if (!in.exists())
        return {};
    if (!in.open(QIODevice::ReadOnly)) {
        Reading reading;
        reading.notes << QStringLiteral("The settings file \"%1\" could not be read.").arg(file);
        return reading;
    }
    const cSettingsFileCheck check(in.readAll());
    if (!check.clean()) {
        Reading reading;
        reading.notes << QStringLiteral("The settings file \"%1\" is damaged (%2): the tables stored in it are "
                                        "not read.")
                             .arg(file, check.problem());
        return reading;
    }
    // A QSettings that is only read takes no lock and writes nothing back.
    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup(kGroup);
    return readArray(settings);
}

void cPayTableStore::writeTables(const std::vector<paytables::PlayerTable>& tables)
{
    const std::unique_ptr<QSettings> settings = openGroup();
    // Removed first, so that writing a shorter list leaves no old entries past its end.
    settings->remove(kTables);
    settings->beginWriteArray(kTables, static_cast<int>(tables.size()));
    for (std::size_t i = 0; i < tables.size(); ++i) {
        settings->setArrayIndex(static_cast<int>(i));
        settings->setValue(kText, QString::fromStdString(paytables::writePlayerTable(tables[i])));
    }
    settings->endArray();
    check(*settings);
}

std::optional<QString> cPayTableStore::chosen(std::int32_t gameCode)
{
    const std::unique_ptr<QSettings> settings = openGroup();
    const QVariant value = settings->value(chosenKey(gameCode));
    // Only a missing key means no choice; a stored empty string comes back as a choice with an
    // empty name.
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

void cPayTableStore::setChosen(std::int32_t gameCode, const QString& name)
{
    const std::unique_ptr<QSettings> settings = openGroup();
    settings->setValue(chosenKey(gameCode), name);
    check(*settings);
}
