#include "windows/DesignFonts.h"

#include <QFontDatabase>
#include <QThreadPool>

namespace constants {
namespace {

QFont face(const char* family, int pixelSize, QFont::Weight weight = QFont::Normal, bool underline = false)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    font.setUnderline(underline);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace

QFont controlFont()
{
    return face("DejaVu Sans Condensed", 11);
}

QFont listFont()
{
    return face("DejaVu Sans Condensed", 10);
}

QFont aboutTextFont()
{
    return face("DejaVu Sans Condensed", 10);
}

QFont numberFont()
{
    QFont font = face("DejaVu Sans Mono", 11);
    font.setStyleHint(QFont::Monospace);
    return font;
}

QFont aboutTitleFont()
{
    QFont font = face("DejaVu Serif", 26, QFont::Bold, true);
    font.setStyleHint(QFont::Serif);
    return font;
}

QFont aboutVersionFont()
{
    return face("DejaVu Sans", 20);
}

QFont aboutHeadingFont()
{
    return face("DejaVu Sans Condensed", 15, QFont::Normal, true);
}

QFont aboutNoteFont()
{
    return face("DejaVu Sans Condensed", 15, QFont::Bold);
}

QFont aboutLinkFont()
{
    return face("DejaVu Sans Condensed", 15, QFont::Bold, true);
}

void readFontsAhead()
{
    // The list is the application's, guarded by Qt for use from any thread;
    // whoever needs it first reads it, and the others wait for that read.
    QThreadPool::globalInstance()->start([] { QFontDatabase::families(); });
}

}  // namespace constants
