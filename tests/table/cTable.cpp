/*
 * Wraps a real MainWindow for tests: the constructor reroutes its end-of-program request and,
 * unless asked not to, its pauses into shared records before showing it, and the lookups find
 * controls by object name. The free functions point QSettings at a test folder and rewrite or read
 * the game's settings entries.
 */
#include "cTable.h"

#include "evaluation/GameCatalogue.h"
#include "settings/GameSettings.h"
#include "sound/frmSoundManager.h"
#include "windows/cPictureBox.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>

cTable::cTable(bool realPauses) : m_window(std::make_unique<MainWindow>())
{
    // Skipped when the window has no sound manager.
    if (frmSoundManager* sound = m_window->soundManager()) {
        // Each callback holds its own share of its record, so the record lives as long as the
        // callback does.
        std::shared_ptr<bool> endAsked = m_endAsked;
        sound->setEndOfProgram([endAsked] { *endAsked = true; });
    }
    if (!realPauses) {
        std::shared_ptr<std::vector<int>> pauses = m_pauses;
        m_window->setPauseHandler([pauses](int ms) { pauses->push_back(ms); });
    }
    m_window->show();
    // A window that is not exposed only gives a warning; the test goes on.
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        qWarning("the table did not show");
}

cTable::~cTable() = default;

QPushButton* cTable::button(const char* name) const
{
    return m_window->findChild<QPushButton*>(QLatin1String(name));
}

QLabel* cTable::label(const char* name) const
{
    return m_window->findChild<QLabel*>(QLatin1String(name));
}

QComboBox* cTable::soundList() const
{
    return m_window->findChild<QComboBox*>(QStringLiteral("cboPlaySounds"));
}

cPictureBox* cTable::box(const QString& name) const
{
    return m_window->findChild<cPictureBox*>(name);
}

cPictureBox* cTable::card(int position) const
{
    return box(QStringLiteral("hand1_%1").arg(position));
}

cPictureBox* cTable::holdButton(int position) const
{
    return box(QStringLiteral("cmdHold_%1").arg(position));
}

cPictureBox* cTable::holdMark(int position) const
{
    return box(QStringLiteral("picHold_%1").arg(position));
}

cPictureBox* cTable::selector(std::int32_t gameCode) const
{
    const constants::GameInfo* game = constants::findGame(gameCode);
    // Null for an unknown game code; otherwise the box named by the game's selector string.
    return game ? box(QString::fromLatin1(game->selector.data(), static_cast<int>(game->selector.size()))) : nullptr;
}

QString cTable::text(const char* labelName) const
{
    // The label must exist, as the result is dereferenced.
    return label(labelName)->text();
}

void cTable::click(QWidget* widget) const
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

std::vector<int> cTable::takePauses()
{
    std::vector<int> taken;
    // Hands over the recorded pauses and leaves an empty vector behind in one step.
    taken.swap(*m_pauses);
    return taken;
}

void useSettingsFolder(const QString& folder)
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

void storeEntries(std::optional<QString> balance, std::optional<QString> soundLevel)
{
    const std::unique_ptr<QSettings> settings = openGameSettings();
    // An empty key removes every entry in the current group before the chosen ones are written.
    settings->remove(QString());
    if (balance)
        settings->setValue(QStringLiteral("QTR"), *balance);
    if (soundLevel)
        settings->setValue(QStringLiteral("Fsound"), *soundLevel);
}

std::optional<QString> storedEntry(const QString& key)
{
    const std::unique_ptr<QSettings> settings = openGameSettings();
    if (!settings->contains(key))
        return std::nullopt;
    return settings->value(key).toString();
}

QImage pictureFile(const QString& path)
{
    // A path that fails to load gives a null image.
    return QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
