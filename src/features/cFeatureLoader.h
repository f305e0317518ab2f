#pragma once

#include <QLibrary>
#include <QObject>
#include <QString>

class QWidget;

// The features that need libraries the table does not live in two modules
// beside the executable, so that the start-up maps none of those libraries:
// the hand recorder (SQL), opened right after the table's first paint (or at
// once when it is asked for before that), and the windows the player opens
// (charts, printing), opened when the first of them is. A loader opens one
// module, once.
//
// A feature in the module exports plain C functions (QUINTARA_FEATURE_ENTRY
// in features/FeatureEntry.h); its light part in the game (a button, a key)
// reaches them by name through function().
//
// The module is opened only when it matches the record the build wrote
// beside it (the path and ".check": its size and SHA-256, see
// features/FeatureRecord.cmake): opening a file that is cut short or
// otherwise damaged can bring the whole program down.
class cFeatureLoader : public QObject {
    Q_OBJECT
public:
    // The modules' file names, and their paths beside the running executable.
    static constexpr const char* kRecorderModule = "quintara-recorder.so";
    static constexpr const char* kWindowsModule = "quintara-windows.so";
    static constexpr const char* kRecordSuffix = ".check";
    static QString defaultPath(const char* module = kRecorderModule);

    // Why the module is not open.
    enum class Failure {
        None,        // it is open, or not tried yet
        Missing,     // the module or its record is not there
        Damaged,     // the module does not match its record, or the record cannot be read
        CannotLoad,  // it matches its record, but the system would not open it
    };

    explicit cFeatureLoader(QString path = defaultPath(), QObject* parent = nullptr);
    ~cFeatureLoader() override;

    // This loader's module takes symbols of first's (the windows take the
    // recorder's): first opens before it, with its symbols open to the
    // modules opened after it, and this one opens only when first did (else
    // it fails with first's reason). Given before first is opened.
    void openAfter(cFeatureLoader& first);

    // Opens the module once window has been painted for the first time and
    // that paint has gone to the screen.
    void loadAfterFirstPaint(QWidget* window);

    // Opens the module now unless it is open already; true when it is open.
    // The first success emits loaded(), a failure failed() (once each).
    bool load();
    bool isLoaded() const { return m_loaded; }
    const QString& path() const { return m_path; }
    // Why the module could not be opened; empty while nothing failed. Put
    // for the player ("the file <path> is damaged") when the module or its
    // record is missing or damaged; the system's words when it would not
    // open.
    const QString& errorString() const { return m_error; }
    Failure failure() const { return m_failure; }
    QString recordPath() const { return m_path + QLatin1String(kRecordSuffix); }

    // One of the module's entry points, opening the module first; null when
    // the module or the entry point is missing.
    template <typename Signature>
    Signature* function(const char* name)
    {
        return reinterpret_cast<Signature*>(resolve(name));
    }
    QFunctionPointer resolve(const char* name);

signals:
    // The window given to loadAfterFirstPaint has painted for the first time
    // and that paint has gone to the screen; the module opens next.
    void firstPaintDone();
    void loaded();
    void failed(const QString& reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the module matches its record; sets m_failure and m_error
    // when it does not.
    bool matchesRecord();

    QString m_path;
    QLibrary m_library;
    cFeatureLoader* m_first = nullptr;
    QWidget* m_window = nullptr;
    bool m_loaded = false;
    bool m_tried = false;
    QString m_error;
    Failure m_failure = Failure::None;
};
