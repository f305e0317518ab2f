#pragma once

#include "table/MainWindow.h"

#include <QImage>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class cPictureBox;

// A started play table for a test: the real main window, shown offscreen,
// with its controls at hand. The end of the program that closing the window
// asks for is only recorded, and the reveal pauses are recorded instead of
// waited for (unless realPauses is set).
class cTable {
public:
    explicit cTable(bool realPauses = false);
    ~cTable();

    MainWindow& window() { return *m_window; }
    const cPlayState& state() const { return m_window->playState(); }

    QPushButton* button(const char* name) const;
    QLabel* label(const char* name) const;
    QComboBox* soundList() const;
    cPictureBox* card(int position) const;
    cPictureBox* holdButton(int position) const;
    cPictureBox* holdMark(int position) const;
    cPictureBox* selector(std::int32_t gameCode) const;
    cPictureBox* box(const QString& name) const;

    QString text(const char* labelName) const;
    void click(QWidget* widget) const;

    // Pauses asked for since the last call, in milliseconds.
    std::vector<int> takePauses();
    bool endOfProgramAsked() const { return *m_endAsked; }

private:
    std::unique_ptr<MainWindow> m_window;
    std::shared_ptr<std::vector<int>> m_pauses = std::make_shared<std::vector<int>>();
    std::shared_ptr<bool> m_endAsked = std::make_shared<bool>(false);
};

// The settings store of the tests, in a folder of their own.
void useSettingsFolder(const QString& folder);
// Empties the store, then writes the given balance "QTR" and sound level
// "Fsound" (nothing for an entry left out).
void storeEntries(std::optional<QString> balance, std::optional<QString> soundLevel);
// A stored entry, or nothing when it is missing.
std::optional<QString> storedEntry(const QString& key);

// A picture file of the game's folder, as the game holds its pictures.
QImage pictureFile(const QString& path);
