#pragma once

#include "assets/cPictureFile.h"

#include <QByteArray>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringList>

namespace constants {

// The pixel density of the screen the pictures are shown on, in device
// pixels per layout pixel (1 until set). Above 1, loadPicture reads the
// picture drawn at twice the size beside each file ("Cards/1s@2x.gif" beside
// "Cards/1s.gif") when there is one.
void setPictureDensity(qreal devicePixelRatio);
qreal pictureDensity();

// The name of the twice-as-large picture beside a picture file.
QString doubleDensityName(const QString& path);

// Reads a picture file, relative to the working folder, into a picture ready
// to be painted. At a picture density above 1 the twice-as-large file comes
// with a device pixel ratio of 2, so that it takes the 1x picture's size in
// the layout; when it is missing or cannot be read, the 1x file is read
// instead. Throws cPictureLoadError when the 1x file is missing, cannot be
// decoded, or is a GIF that is not whole (cut short, broken image data): a
// picture is shown complete or not at all.
QImage loadPicture(const QString& path);

// How a picture is held once read.
enum class PictureForm {
    // Four bytes a pixel, ready to be painted as it is.
    Decoded,
    // A GIF keeps its colour indexes, a byte a pixel (the same pixels,
    // looked up as they are painted): for large pictures that are only
    // painted, such as the table's background.
    Indexed,
    // Checked whole but not decoded (see loadPictureFile).
    Checked,
};

// The same at a picture density of its own, whatever the one in force, held
// Decoded or Indexed.
QImage loadPicture(const QString& path, qreal density, PictureForm form = PictureForm::Decoded);

// A picture file read and checked whole as loadPicture would, but left as the
// file has it, to be decoded when first shown: a card face held so costs its
// file's few kilobytes instead of its pixels. At a density above 1 the
// twice-as-large file's bytes are read too but decoded only when the
// picture is first asked for (the 1x picture stands in for them if they do
// not decode). Throws
// cPictureLoadError when the 1x file is missing or not whole.
cPictureFile loadPictureFile(const QString& path, qreal density);

// A picture file's bytes decoded as loadPicture decodes them; a null picture
// when they are not a whole picture.
QImage decodePicture(const QByteArray& bytes);

// A window's icon from a PNG file, relative to the working folder; an empty
// icon when the file cannot be read. Naming the format keeps Qt from loading
// every picture plug-in to ask whether it knows the file (it still reads the
// plug-ins' descriptions, without loading any).
QIcon loadWindowIcon(const QString& path);

// Starts reading the given picture files, in that order, on a thread of the
// application's pool, at the picture density in force now, so that the
// window's first loadPicture calls find them decoded (or wait for the one
// being decoded) instead of reading them one after another. Each read-ahead
// picture serves one loadPicture call of the same path at the same density;
// what it gives is exactly what loadPicture would have read. A later call
// replaces the pictures read ahead before it. A path given a form in forms is
// read in that form, for the load that asks for it so (loadPictureFile for
// Checked); the others are Decoded.
void readAhead(const QStringList& paths, const QHash<QString, PictureForm>& forms = {});

// Whether a read-ahead at the picture density in force now is under way.
bool isReadingAhead();

// Drops what is left of the read-ahead, so that every later loadPicture reads
// its file again.
void endReadAhead();

}  // namespace constants
