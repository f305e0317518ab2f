#include "features/cFeatureLoader.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace {

// A record is two short lines; anything much longer is no record.
constexpr qint64 kLargestRecord = 1024;

struct Record {
    qint64 size = -1;
    QByteArray sha256;  // 64 lower-case hexadecimal digits
};

// The record's text as FeatureRecord.cmake writes it, exactly: "size N" and
// "sha256 HEX", each ending in a newline, and nothing else.
std::optional<Record> readRecord(const QByteArray& text)
{
    if (!text.endsWith('\n'))
        return std::nullopt;
    const QList<QByteArray> lines = text.chopped(1).split('\n');
    if (lines.size() != 2 || !lines[0].startsWith("size ") || !lines[1].startsWith("sha256 "))
        return std::nullopt;
    Record record;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const auto hexDigit = [&digit](char c) { return digit(c) || (c >= 'a' && c <= 'f'); };
    const QByteArray size = lines[0].mid(5);
    bool number = false;
    record.size = size.toLongLong(&number);
    if (!number || size.isEmpty() || !std::all_of(size.begin(), size.end(), digit))
        return std::nullopt;
    record.sha256 = lines[1].mid(7);
    if (record.sha256.size() != 64 || !std::all_of(record.sha256.begin(), record.sha256.end(), hexDigit))
        return std::nullopt;
    return record;
}

}  // namespace

QString cFeatureLoader::defaultPath(const char* module)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(module));
}

cFeatureLoader::cFeatureLoader(QString path, QObject* parent) : QObject(parent), m_path(std::move(path))
{
    m_library.setFileName(m_path);
    // Every symbol the module needs of the game is bound as it opens, so a
    // module that does not fit the game fails there, with its reason.
    m_library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
}

// The module stays loaded until the program ends: its windows and workers
// may outlive the loader's owner by a moment.
cFeatureLoader::~cFeatureLoader() = default;

void cFeatureLoader::openAfter(cFeatureLoader& first)
{
    Q_ASSERT(!first.m_loaded && !first.m_tried);
    m_first = &first;
    // Its symbols join the program's global scope as it opens, where the
    // dynamic linker finds them for this module.
    first.m_library.setLoadHints(first.m_library.loadHints() | QLibrary::ExportExternalSymbolsHint);
}

void cFeatureLoader::loadAfterFirstPaint(QWidget* window)
{
    if (m_loaded || m_window)
        return;
    m_window = window;
    window->installEventFilter(this);
}

bool cFeatureLoader::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Paint) {
        m_window->removeEventFilter(this);
        m_window = nullptr;
        // The paint is flushed to the screen when the paint event returns;
        // the second hop lets whatever else waited for that paint go first.
        QTimer::singleShot(0, this, [this] {
            QTimer::singleShot(0, this, [this] {
                emit firstPaintDone();
                load();
            });
        });
    }
    return QObject::eventFilter(watched, event);
}

bool cFeatureLoader::load()
{
    if (m_loaded || m_tried)
        return m_loaded;
    m_tried = true;
    if (m_window) {
        m_window->removeEventFilter(this);
        m_window = nullptr;
    }
    if (m_first && !m_first->load()) {
        // Without the module it builds on, this one cannot open: the same reason.
        m_failure = m_first->failure();
        m_error = m_first->errorString();
        qWarning("Features unavailable: %s", qPrintable(m_error));
        emit failed(m_error);
        return false;
    }
    if (!matchesRecord()) {
        qWarning("Features unavailable: %s", qPrintable(m_error));
        emit failed(m_error);
        return false;
    }
    if (!m_library.load()) {
        m_failure = Failure::CannotLoad;
        m_error = m_library.errorString();
        qWarning("Features unavailable: %s", qPrintable(m_error));
        emit failed(m_error);
        return false;
    }
    m_failure = Failure::None;
    m_loaded = true;
    emit loaded();
    return true;
}

bool cFeatureLoader::matchesRecord()
{
    const auto fail = [this](Failure failure, const QString& path) {
        m_failure = failure;
        m_error = (failure == Failure::Missing ? QStringLiteral("the file %1 is missing")
                                               : QStringLiteral("the file %1 is damaged"))
                      .arg(QDir::toNativeSeparators(path));
        return false;
    };
    QFile module(m_path);
    if (!module.exists())
        return fail(Failure::Missing, m_path);
    QFile recordFile(recordPath());
    if (!recordFile.exists())
        return fail(Failure::Missing, recordPath());
    if (!recordFile.open(QIODevice::ReadOnly))
        return fail(Failure::Damaged, recordPath());
    const std::optional<Record> record = readRecord(recordFile.read(kLargestRecord + 1));
    if (!record)
        return fail(Failure::Damaged, recordPath());
    if (!module.open(QIODevice::ReadOnly)) {
        m_failure = Failure::CannotLoad;
        m_error = QStringLiteral("the file %1 cannot be read").arg(QDir::toNativeSeparators(m_path));
        return false;
    }
    // The size first: a copy cut short is turned away without reading it.
    if (module.size() != record->size)
        return fail(Failure::Damaged, m_path);
    // Read whole: some hundreds of kilobytes, a few milliseconds.
    QCryptographicHash sum(QCryptographicHash::Sha256);
    if (!sum.addData(&module) || module.pos() != record->size || sum.result().toHex() != record->sha256)
        return fail(Failure::Damaged, m_path);
    return true;
}

QFunctionPointer cFeatureLoader::resolve(const char* name)
{
    if (!load())
        return nullptr;
    return m_library.resolve(name);
}
