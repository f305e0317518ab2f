#include "features/cFeatureLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QTimer>
#include <QWidget>

QString cFeatureLoader::defaultPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kModuleName));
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
    if (!m_library.load()) {
        m_error = m_library.errorString();
        qWarning("Features unavailable: %s", qPrintable(m_error));
        emit failed(m_error);
        return false;
    }
    m_loaded = true;
    emit loaded();
    return true;
}

QFunctionPointer cFeatureLoader::resolve(const char* name)
{
    if (!load())
        return nullptr;
    return m_library.resolve(name);
}
