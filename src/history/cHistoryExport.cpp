#include "history/cHistoryExport.h"

#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

const QStringList& cHistoryExport::header()
{
    static const QStringList columns{
        QStringLiteral("record"), QStringLiteral("id"),      QStringLiteral("time"),      QStringLiteral("game"),
        QStringLiteral("bet"),    QStringLiteral("dealt"),   QStringLiteral("held"),      QStringLiteral("final"),
        QStringLiteral("result"), QStringLiteral("payout"),  QStringLiteral("balance"),   QStringLiteral("best_held"),
        QStringLiteral("ev_held"), QStringLiteral("ev_best"), QStringLiteral("event"),
    };
    return columns;
}

QString cHistoryExport::field(const QString& value)
{
    static const QString kFormulaStarts = QStringLiteral("=+-@\t\r");
    const QString text = !value.isEmpty() && kFormulaStarts.contains(value.front()) ? QLatin1Char('\'') + value : value;
    const bool quote = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"'))
                       || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))
                       || (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()));
    if (!quote)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool cHistoryExport::write(const QString& path)
{
    m_rows = 0;
    m_error.clear();
    m_problem.clear();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_problem = QStringLiteral("The file cannot be made there: its folder is missing or cannot be written.");
        m_error = file.errorString();
        return false;
    }
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral(
            "SELECT 'hand', id, played_at, game, bet, dealt, held, final, result, payout, balance,"
            " best_held, ev_held, ev_best, NULL FROM hands"
            " UNION ALL"
            " SELECT 'event', id, at, NULL, NULL, NULL, NULL, NULL, NULL, NULL, balance,"
            " NULL, NULL, NULL, kind FROM events"
            " ORDER BY 3, 1 DESC, 2"))) {
        m_problem = QStringLiteral("The history file cannot be read.");
        m_error = query.lastError().text();
        file.cancelWriting();
        return false;
    }
    QStringList fields = header();
    QByteArray out = fields.join(QLatin1Char(',')).toUtf8() + "\r\n";
    const int columns = static_cast<int>(header().size());
    while (query.next()) {
        fields.clear();
        for (int c = 0; c < columns; ++c) {
            const QVariant value = query.value(c);
            switch (value.isNull() ? QMetaType::UnknownType : value.typeId()) {
            case QMetaType::UnknownType:
                fields << QString();
                break;
            case QMetaType::Double:
                fields << QString::number(value.toDouble(), 'g', 17);
                break;
            case QMetaType::Int:
            case QMetaType::LongLong:
                fields << QString::number(value.toLongLong());
                break;
            default:
                fields << field(value.toString());
            }
        }
        out += fields.join(QLatin1Char(',')).toUtf8() + "\r\n";
        ++m_rows;
        if (out.size() > (1 << 20)) {
            if (file.write(out) != out.size()) {
                m_problem = QStringLiteral("The file could not be written; the disk may be full.");
                m_error = file.errorString();
                file.cancelWriting();
                return false;
            }
            out.clear();
        }
    }
    if (query.lastError().isValid()) {
        m_problem = QStringLiteral("The history file cannot be read.");
        m_error = query.lastError().text();
        file.cancelWriting();
        return false;
    }
    if (file.write(out) != out.size() || !file.commit()) {
        m_problem = QStringLiteral("The file could not be written.");
        m_error = file.errorString();
        return false;
    }
    return true;
}
