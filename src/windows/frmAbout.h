#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class cLinkLabel;
class cPictureBox;

// The About box: the title, a short help text, and a link to the help page
// installed beside the game, which the desktop's browser opens; where no
// browser can be started, a message tells the player the page's path.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // The help page, help/index.html in the game's folder.
    static QString helpPagePath();

    QPushButton* cmdClose() const { return m_cmdClose; }

    // One more line under the contact lines (empty: none shown).
    void setNote(const QString& text);
    QLabel* note() const { return m_note; }
    cLinkLabel* label16() const { return m_label16; }

private:
    void Label16_Click();

    cPictureBox* m_picture1;
    cLinkLabel* m_label16;
    QPushButton* m_cmdClose;
    QLabel* m_note;
};
