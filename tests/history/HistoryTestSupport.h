#pragma once

#include "history/HistoryRecords.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

// A connection of the test's own to a history file, closed with the object.
class cRawConnection {
public:
    explicit cRawConnection(const QString& path, bool readOnly = false);
    ~cRawConnection();
    QSqlDatabase& db() { return m_db; }
    // Runs sql (with ? bound to args) and returns every row.
    std::vector<std::vector<QVariant>> rows(const QString& sql, const QVariantList& args = {});
    QVariant value(const QString& sql, const QVariantList& args = {});
    bool exec(const QString& sql);

private:
    QString m_name;
    QSqlDatabase m_db;
};

QByteArray fileBytes(const QString& path);
bool writeFile(const QString& path, const QByteArray& bytes);

// A hand of Jacks or Better for the store: dealt and final cards as deck
// positions, the holds as "10110".
cPlayedHand jacksHand(const QString& at, std::int16_t bet, std::array<std::int16_t, 5> dealt, const char* held,
                      std::array<std::int16_t, 5> final, const QString& result, std::int16_t payout,
                      std::int16_t balance);
