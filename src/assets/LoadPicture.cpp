#include "assets/LoadPicture.h"

#include "assets/cPictureLoadError.h"
#include "assets/cPictureFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QPixmap>
#include <QThreadPool>

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>

namespace constants {
namespace {

bool isGif(const QByteArray& bytes)
{
    return bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a");
}

// giflib reads from the bytes already in memory.
struct GifSource {
    const QByteArray* bytes;
    qsizetype offset;
};

int readGifBytes(GifFileType* gif, GifByteType* into, int wanted)
{
    auto* source = static_cast<GifSource*>(gif->UserData);
    const qsizetype left = source->bytes->size() - source->offset;
    const int count = static_cast<int>(std::min<qsizetype>(left, wanted));
    std::memcpy(into, source->bytes->constData() + source->offset, static_cast<std::size_t>(count));
    source->offset += count;
    return count;
}

// giflib's reading of a file, closed when it goes.
struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int ignored = 0;
        DGifCloseFile(gif, &ignored);
    }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

// A GIF is read by giflib, which decodes every image of the file down to its
// trailer and reports a file that stops short or whose compressed data is
// broken (Qt's own GIF reader draws what it finds and keeps quiet: half a card
// comes back as a card). Nothing comes back when the file is not whole.
GifFile readWholeGif(const QByteArray& bytes)
{
    GifSource source{&bytes, 0};
    int error = 0;
    GifFile gif(DGifOpen(&source, readGifBytes, &error));
    if (!gif)
        return {};
    // No picture of the game comes near this size; a damaged header that
    // claims more is refused before anything is allocated for it.
    constexpr qint64 kMostPixels = 16 * 1024 * 1024;
    if (gif->SWidth <= 0 || gif->SHeight <= 0 || qint64(gif->SWidth) * gif->SHeight > kMostPixels)
        return {};
    if (DGifSlurp(gif.get()) != GIF_OK || gif->ImageCount < 1)
        return {};
    const SavedImage& frame = gif->SavedImages[0];
    if (!(frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap) || !frame.RasterBits)
        return {};
    return gif;
}

// The first image of a whole GIF painted onto the picture, once, with its own
// or the global colour table; its transparent colour, if it names one, stays
// transparent. Asked for indexed, an image that covers the whole picture
// keeps its colour indexes, a byte a pixel. A null picture means the file is
// not whole.
QImage decodeWholeGif(const QByteArray& bytes, bool indexed)
{
    const GifFile gif = readWholeGif(bytes);
    if (!gif)
        return {};
    const SavedImage& frame = gif->SavedImages[0];
    const ColorMapObject* colours = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
    int transparent = NO_TRANSPARENT_COLOR;
    GraphicsControlBlock control;
    if (DGifSavedExtensionToGCB(gif.get(), 0, &control) == GIF_OK)
        transparent = control.TransparentColor;

    // Each colour index painted once into a table: an index past the colour
    // table is black, the transparent one stays clear.
    std::array<QRgb, 256> palette;
    for (int i = 0; i < 256; ++i) {
        const GifColorType c = i < colours->ColorCount ? colours->Colors[i] : GifColorType{0, 0, 0};
        palette[static_cast<std::size_t>(i)] = i == transparent ? qRgba(0, 0, 0, 0) : qRgb(c.Red, c.Green, c.Blue);
    }

    const int left = frame.ImageDesc.Left;
    const int top = frame.ImageDesc.Top;
    const int width = frame.ImageDesc.Width;
    const int height = frame.ImageDesc.Height;
    if (indexed && left == 0 && top == 0 && width == gif->SWidth && height == gif->SHeight) {
        QImage image(width, height, QImage::Format_Indexed8);
        if (image.isNull())
            return {};
        image.setColorTable(QList<QRgb>(palette.begin(), palette.end()));
        for (int y = 0; y < height; ++y)
            std::memcpy(image.scanLine(y), frame.RasterBits + std::size_t(y) * std::size_t(width), std::size_t(width));
        return image;
    }

    QImage image(gif->SWidth, gif->SHeight, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    // What the image does not cover stays clear.
    if (left > 0 || top > 0 || left + width < image.width() || top + height < image.height())
        image.fill(Qt::transparent);
    // The part of the image's rows and columns that lies on the picture.
    const int firstColumn = std::max(0, -left);
    const int endColumn = std::min(width, image.width() - left);
    for (int y = 0; y < height; ++y) {
        const int row = top + y;
        if (row < 0 || row >= image.height())
            continue;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(row));
        const GifByteType* in = frame.RasterBits + std::size_t(y) * std::size_t(width);
        for (int x = firstColumn; x < endColumn; ++x)
            out[left + x] = palette[in[x]];
    }
    return image;
}

qreal g_pictureDensity = 1.0;

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// One picture file decoded, or a null picture when it cannot be (missing,
// not a picture, or a GIF that is not whole).
QImage readPicture(const QString& path, bool indexed)
{
    const QByteArray bytes = readFile(path);
    return indexed && isGif(bytes) ? decodeWholeGif(bytes, true) : decodePicture(bytes);
}

// The 1x picture, or the twice-as-large one at a density above 1; a null
// picture when the 1x file is missing or not whole.
QImage readAtDensity(const QString& path, qreal density, bool indexed = false)
{
    if (density > 1.0) {
        QImage large = readPicture(doubleDensityName(path), indexed);
        if (!large.isNull()) {
            large.setDevicePixelRatio(2.0);
            return large;
        }
    }
    QImage image = readPicture(path, indexed);
    image.setDevicePixelRatio(1.0);
    return image;
}

// The 1x file read and checked whole but left as it is in the file, with the
// bytes of the twice-as-large one at a density above 1 (read, not checked:
// they are decoded when shown); null when the 1x file is missing, not a
// picture, or a GIF that is not whole.
cPictureFile checkAtDensity(const QString& path, qreal density)
{
    QByteArray bytes = readFile(path);
    const bool whole = isGif(bytes) ? bool(readWholeGif(bytes)) : !decodePicture(bytes).isNull();
    if (!whole)
        return {};
    return cPictureFile(std::move(bytes), density > 1.0 ? readFile(doubleDensityName(path)) : QByteArray());
}

// Pictures read ahead on a pool thread. A picture not yet started is read
// by whoever asks for it first; one being read is waited for. Shared with the
// reading task, which may outlive a replacement.
struct ReadAhead {
    enum class State { Waiting, Reading, Read };
    struct Entry {
        State state = State::Waiting;
        PictureForm form = PictureForm::Decoded;
        QImage picture;
        cPictureFile file;
    };
    qreal density = 1.0;
    std::atomic<bool> dropped{false};  // replaced or ended: read no further
    std::mutex lock;
    std::condition_variable read;
    QHash<QString, Entry> pictures;
};

std::mutex g_readAheadLock;  // guards the pointer; loads come from several threads
std::shared_ptr<ReadAhead> g_readAhead;

// What was read ahead of path at the density given, waiting for it while it
// is being read; nothing when path was not read ahead at that density or its
// reading has not started (the caller then reads it itself).
std::optional<ReadAhead::Entry> takeReadAhead(const QString& path, qreal density)
{
    std::shared_ptr<ReadAhead> ahead;
    {
        std::lock_guard<std::mutex> guard(g_readAheadLock);
        ahead = g_readAhead;
    }
    if (!ahead || ahead->density != density)
        return std::nullopt;
    std::unique_lock<std::mutex> lock(ahead->lock);
    ahead->read.wait(lock, [&] {
        const auto found = ahead->pictures.constFind(path);
        return found == ahead->pictures.cend() || found->state != ReadAhead::State::Reading;
    });
    const auto found = ahead->pictures.find(path);
    if (found == ahead->pictures.end())
        return std::nullopt;
    std::optional<ReadAhead::Entry> entry;
    if (found->state == ReadAhead::State::Read)
        entry = std::move(*found);
    ahead->pictures.erase(found);
    return entry;
}

}  // namespace

void setPictureDensity(qreal devicePixelRatio)
{
    g_pictureDensity = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
}

qreal pictureDensity()
{
    return g_pictureDensity;
}

QString doubleDensityName(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (dot <= slash + 1)
        return path + QStringLiteral("@2x");
    return path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

QImage loadPicture(const QString& path)
{
    return loadPicture(path, g_pictureDensity);
}

QImage loadPicture(const QString& path, qreal density, PictureForm form)
{
    std::optional<ReadAhead::Entry> ahead = takeReadAhead(path, density);
    QImage image;
    const bool indexed = form == PictureForm::Indexed;
    if (ahead && ahead->form == PictureForm::Checked)
        image = ahead->file.picture();
    else if (ahead && ahead->form == form)
        image = std::move(ahead->picture);
    else
        image = readAtDensity(path, density, indexed);
    if (image.isNull())
        throw cPictureLoadError(path);
    return image;
}

cPictureFile loadPictureFile(const QString& path, qreal density)
{
    std::optional<ReadAhead::Entry> ahead = takeReadAhead(path, density);
    // A picture read ahead decoded is read again here, left as it is.
    cPictureFile file = ahead && ahead->form == PictureForm::Checked ? std::move(ahead->file)
                                                                      : checkAtDensity(path, density);
    if (file.isNull())
        throw cPictureLoadError(path);
    return file;
}

QImage decodePicture(const QByteArray& bytes)
{
    if (isGif(bytes))
        return decodeWholeGif(bytes, false);

    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    if (image.isNull())
        return image;
    // Decoded once into the format the screen paints fastest, so that showing
    // a card never converts it again.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void readAhead(const QStringList& paths, const QHash<QString, PictureForm>& forms)
{
    auto ahead = std::make_shared<ReadAhead>();
    ahead->density = g_pictureDensity;
    for (const QString& path : paths)
        ahead->pictures.insert(path, {});
    for (auto form = forms.cbegin(); form != forms.cend(); ++form) {
        const auto found = ahead->pictures.find(form.key());
        if (found != ahead->pictures.end())
            found->form = form.value();
    }
    {
        std::lock_guard<std::mutex> guard(g_readAheadLock);
        if (g_readAhead)
            g_readAhead->dropped = true;
        g_readAhead = ahead;
    }
    // The application's pool is waited for when the application ends.
    QThreadPool::globalInstance()->start([ahead, paths] {
        for (const QString& path : paths) {
            if (ahead->dropped)
                return;
            PictureForm form = PictureForm::Decoded;
            {
                std::lock_guard<std::mutex> lock(ahead->lock);
                const auto found = ahead->pictures.find(path);
                if (found == ahead->pictures.end() || found->state != ReadAhead::State::Waiting)
                    continue;  // asked for already, or listed twice
                found->state = ReadAhead::State::Reading;
                form = found->form;
            }
            QImage picture;
            cPictureFile file;
            if (form == PictureForm::Checked)
                file = checkAtDensity(path, ahead->density);
            else
                picture = readAtDensity(path, ahead->density, form == PictureForm::Indexed);
            {
                std::lock_guard<std::mutex> lock(ahead->lock);
                ReadAhead::Entry& entry = ahead->pictures[path];
                entry.picture = std::move(picture);
                entry.file = std::move(file);
                entry.state = ReadAhead::State::Read;
            }
            ahead->read.notify_all();
        }
    });
}

QIcon loadWindowIcon(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

bool isReadingAhead()
{
    std::lock_guard<std::mutex> guard(g_readAheadLock);
    return g_readAhead && g_readAhead->density == g_pictureDensity;
}

void endReadAhead()
{
    std::lock_guard<std::mutex> guard(g_readAheadLock);
    if (g_readAhead)
        g_readAhead->dropped = true;
    g_readAhead.reset();
}

}  // namespace constants
