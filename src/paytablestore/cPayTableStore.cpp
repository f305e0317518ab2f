/*
 * Keeps the player's own tables and each game's chosen table in the settings store's own group
 * through QSettings, with the count of own tables held to kMostTables. Every call opens a fresh
 * QSettings with openGroup, and the calls that write end in check, which hands the store to
 * writeGameSettings. readArray judges the stored array size itself before reading: a count it
 * cannot trust reads the first kMostTables places and adds a note. Each entry is parsed with
 * readPlayerTable, and any entry it cannot read becomes a note. peekTables reads another settings
 * file only after refusing one that is not a plain file or that cSettingsFileCheck finds damaged.
 */
#include "paytablestore/cPayTableStore.h"

#include "evaluation/GameCatalogue.h"
#include "settings/GameSettings.h"
#include "settings/cSettingsFileCheck.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>
#include <string>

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
    writeGameSettings(settings);
}

// The note for a stored count of tables that is not trusted.
QString countNote(const QVariant& stored)
{
    // Two cases give two notes: a number above kMostTables ("500" gives the first message) and
    // anything else refused, such as "-3" or "abc" (the second).
    bool number = false;
    const qlonglong count = stored.toString().trimmed().toLongLong(&number);
    if (number && count > cPayTableStore::kMostTables) {
        return QStringLiteral("The settings file counts %1 tables of your own, more than the %2 that Quintara keeps: "
                              "only the first %2 places were read, and saving a table keeps only the tables read.")
            .arg(count)
            .arg(cPayTableStore::kMostTables);
    }
    return QStringLiteral("The settings file's count of your own tables (\"%1\") is not a number from 0 to %2: "
                          "the tables in its first %2 places were read.")
        .arg(stored.toString())
        .arg(cPayTableStore::kMostTables);
}

// The tables of the store's group, settings being in it.
cPayTableStore::Reading readArray(QSettings& settings)
{
    cPayTableStore::Reading reading;
    // The count is an entry like any other: one that cannot be right reads
    // the places a player can fill, and passes over the empty ones.
    const QVariant stored = settings.value(kTables + QStringLiteral("/size"));
    bool number = false;
    const qlonglong stated = stored.toString().trimmed().toLongLong(&number);
    // A missing count is trusted and reads nothing. "12" reads 12 places, while "500", "-1" or "x"
    // are not trusted and read 200 places. This bounds the loop whatever the file says.
    const bool trusted = !stored.isValid() || (number && stated >= 0 && stated <= cPayTableStore::kMostTables);
    const int size = trusted ? static_cast<int>(number ? stated : 0) : cPayTableStore::kMostTables;
    if (!trusted)
        reading.notes << countNote(stored);
    settings.beginReadArray(kTables);
    for (int i = 0; i < size; ++i) {
        settings.setArrayIndex(i);
        const QVariant value = settings.value(kText);
        // With an untrusted count most of the places read may simply be empty, so an empty place
        // is passed over without a note; with a trusted count it gets one.
        if (!trusted && !value.isValid())
            continue;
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
    if (!in.exists())
        return {};
    // A pipe or a device would hold the reader forever.
    if (!QFileInfo(file).isFile()) {
        Reading reading;
        reading.notes << QStringLiteral("The settings file \"%1\" is not a file: the tables stored in it are not read.")
                             .arg(file);
        return reading;
    }
    if (!in.open(QIODevice::ReadOnly)) {
        Reading reading;
        reading.notes << QStringLiteral("The settings file \"%1\" could not be read.").arg(file);
        return reading;
    }
    // The whole file is read into memory for the check before QSettings touches it.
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
    // Refused before the store is opened, so nothing is written.
    if (tables.size() > static_cast<std::size_t>(kMostTables))
        throw std::runtime_error("Quintara keeps at most " + std::to_string(kMostTables) + " tables of your own");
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
    // A failed write throws, and setChosen passes that on to its caller.
    check(*settings);
}
