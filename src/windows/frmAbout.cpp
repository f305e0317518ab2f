/*
 * Builds the About dialog by hand at fixed pixel positions. The constructor sets up the window,
 * places the labels through addLabel and colour, loads the logo, and wires OK to accept and the
 * link label to Label16_Click. Label16_Click looks for the help page on disk before asking the
 * desktop to open it, and shows its path through showMessage when the file is missing or no
 * browser starts. setNote fills an extra line that stays hidden while it is empty.
 */
#include "windows/frmAbout.h"

#include "assets/LoadPicture.h"
#include "assets/cPictureLoadError.h"
#include "windows/DesignFonts.h"
#include "windows/MessageBox.h"
#include "windows/cCommandButton.h"
#include "windows/cLinkLabel.h"
#include "windows/cPictureBox.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace {

const QColor kBackground(255, 128, 128);
const QColor kGreen(0, 128, 0);

// The new label is parented, so the dialog owns and deletes it; its object name is the design's,
// which findChild can match.
QLabel* addLabel(QWidget* parent, const char* name, const QString& text, QRect geometry)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}

// Only WindowText changes; the other palette roles keep what the label inherited.
void colour(QLabel* label, const QColor& colour)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

}  // namespace

// CustomizeWindowHint with only the title and close hints leaves a title bar and a close button,
// with no minimise, maximise or help buttons.
frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_picture1(new cPictureBox(this)),
      m_label16(new cLinkLabel(QStringLiteral("Quintara help: rules and pay tables"), this)),
      m_cmdClose(new cCommandButton(QStringLiteral("&OK"), this)),
      m_note(new QLabel(this))
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    setWindowIcon(constants::loadWindowIcon(QStringLiteral("images/about-icon.png")));
    // The size is fixed because every child sits at an absolute geometry inside 383 by 513 pixels.
    setFixedSize(383, 513);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    setPalette(pal);
    setAutoFillBackground(true);

    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setGeometry(208, 0, 177, 193);
    m_picture1->setBackground(kBackground);
    try {
        m_picture1->setPicture(constants::loadPicture(QStringLiteral("images/about-logo.gif")));
    } catch (const cPictureLoadError&) {
        // The logo is decoration; the box stays plain without it.
    }

    // Labels without a font of their own use the box's font.
    setFont(constants::aboutTextFont());

    // Each tuple is one title line: object name, text and geometry, all given the title font and
    // green.
    for (auto [name, text, geometry] : {
             std::tuple{"Label2", "Welcome", QRect(8, 16, 145, 33)},
             std::tuple{"Label6", "to", QRect(24, 48, 161, 33)},
             std::tuple{"Label7", "Quintara", QRect(8, 80, 185, 33)},
         }) {
        QLabel* label = addLabel(this, name, QLatin1String(text), geometry);
        label->setFont(constants::aboutTitleFont());
        colour(label, kGreen);
    }

    QLabel* label8 = addLabel(this, "Label8", QStringLiteral("v 2.9"), QRect(112, 112, 65, 25));
    label8->setFont(constants::aboutVersionFont());
    colour(label8, kGreen);

    addLabel(this, "Label1", QStringLiteral("March 2007"), QRect(24, 128, 65, 17));
    addLabel(this, "Label9", QStringLiteral("Max Bet - Bet 5 credits"), QRect(32, 192, 209, 17));
    addLabel(this, "Label10", QStringLiteral("Bet One - adds one to the current bet"), QRect(32, 208, 209, 17));
    addLabel(this, "Label11", QStringLiteral("To HOLD cards, click on the card or the HOLD button below the card."),
             QRect(32, 224, 337, 17));
    addLabel(this, "Label12", QStringLiteral("Click on the CASH OUT button to save the game and Quit"),
             QRect(32, 240, 289, 17));
    addLabel(this, "Label17", QStringLiteral("I want to hear from you!  Send suggestions and comments to:"),
             QRect(16, 392, 313, 17));
    addLabel(this, "Label18", QStringLiteral("the Quintara project's issue tracker"), QRect(32, 408, 225, 17));

    QLabel* label13 = addLabel(this, "Label13", QStringLiteral("Basic Button Functions:"), QRect(16, 168, 169, 25));
    label13->setFont(constants::aboutHeadingFont());
    QLabel* label14 = addLabel(this, "Label14", QStringLiteral("See Pay Tables for payouts"), QRect(75, 288, 225, 25));
    label14->setFont(constants::aboutNoteFont());

    m_label16->setObjectName(QStringLiteral("Label16"));
    m_label16->setGeometry(32, 352, 329, 25);
    m_label16->setFont(constants::aboutLinkFont());
    colour(m_label16, QColor(0, 0, 255));
    m_label16->setToolTip(QStringLiteral("Open the rules of play and the pay tables in your web browser"));

    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    m_cmdClose->setGeometry(296, 480, 73, 25);
    m_cmdClose->setFont(constants::controlFont());
    // As the default button, OK is pressed by Enter; the focus asked for here takes effect once
    // the dialog is shown.
    m_cmdClose->setDefault(true);
    m_cmdClose->setFocus();

    m_note->setObjectName(QStringLiteral("lblNote"));
    m_note->setGeometry(16, 440, 353, 17);
    // The note line stays hidden until setNote gives it text.
    m_note->hide();

    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_label16, &cLinkLabel::clicked, this, &frmAbout::Label16_Click);
}

void frmAbout::setNote(const QString& text)
{
    m_note->setText(text);
    // An empty text hides the line again, so setNote with an empty string removes a note set
    // earlier.
    m_note->setVisible(!text.isEmpty());
}

QString frmAbout::helpPagePath()
{
    // The path is resolved against the process's current working directory, so it depends on where
    // the game was started from.
    return QDir::current().absoluteFilePath(QStringLiteral("help/index.html"));
}

void frmAbout::Label16_Click()
{
    // The desktop opens the page in the player's browser. Where it cannot
    // (no browser, no desktop to ask), the player learns where the page is.
    const QString page = helpPagePath();
    // A missing page gets its own message, naming where it belongs, before openUrl is tried.
    if (!QFileInfo::exists(page)) {
        constants::showMessage(this, QStringLiteral("The help page is missing. It belongs at:\n\n") + page);
        return;
    }
    // openUrl returns false when no handler for the local file could be started.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(page)))
        constants::showMessage(this, QStringLiteral("No web browser could be started to show the help page.\n"
                                                    "You can open it yourself:\n\n")
                                         + page);
}
