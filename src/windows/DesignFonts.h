#pragma once

#include <QFont>

// The fonts of the windows. The windows are laid out in pixels, so the
// fonts are sized in pixels too: a text keeps its proportion to its box on
// any screen. All are DejaVu faces (fonts-dejavu-core and -extra), chosen so
// that every caption, list entry and label fits its designed box.
namespace constants {

// Buttons of the play table and the dialogs; the Reset Balance dialog.
QFont controlFont();

// The sound-level list, whose entries share their box with the list's arrow.
QFont listFont();

// The table's number labels (bet, last win, balance): a fixed-pitch face,
// red on white, in boxes 13 pixels high.
QFont numberFont();

// The About box's plain labels, long lines in boxes of their own width.
QFont aboutTextFont();

// The About box's three title lines, its version, its two headings and the
// link to the help page.
QFont aboutTitleFont();
QFont aboutVersionFont();
QFont aboutHeadingFont();
QFont aboutNoteFont();
QFont aboutLinkFont();

// Starts reading the system's list of fonts on a thread of the application's
// pool (once the application object exists), so that the first text the
// window draws finds it read instead of reading it then. Every later use of
// the list waits for it.
void readFontsAhead();

}  // namespace constants
