#include "cGifWriter.h"

#include "cColourQuantizer.h"

#include <gif_lib.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

struct MapFreer {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

[[noreturn]] void fail(const QString& path, int error)
{
    throw std::runtime_error("cannot write " + path.toStdString() + ": " + GifErrorString(error));
}

}  // namespace

void cGifWriter::write(const QImage& image, const QString& path, Smoothing smoothing)
{
    const cColourQuantizer::Result q = cColourQuantizer::quantize(image, smoothing == Smoothing::Dither);

    // giflib wants a power-of-two colour table of at least two entries.
    int tableSize = 2;
    while (tableSize < q.palette.size())
        tableSize *= 2;
    std::unique_ptr<ColorMapObject, MapFreer> map(GifMakeMapObject(tableSize, nullptr));
    if (!map)
        throw std::runtime_error("out of memory for a GIF colour table");
    for (int i = 0; i < tableSize; ++i) {
        const QRgb c = i < q.palette.size() ? q.palette[i] : qRgb(0, 0, 0);
        map->Colors[i] = GifColorType{GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
    }

    int error = 0;
    const QByteArray name = path.toLocal8Bit();
    // giflib's own EGifOpenFileName creates the file readable by its owner
    // only; the pictures are for every user of the game, so the file is made
    // here with the usual 0666 less the umask (anew, so that a file left by
    // an older build does not keep its old mode).
    ::unlink(name.constData());
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0)
        fail(path, E_GIF_ERR_OPEN_FAILED);
    GifFileType* raw = EGifOpenFileHandle(fd, &error);
    if (raw == nullptr) {
        ::close(fd);
        fail(path, error);
    }
    std::unique_ptr<GifFileType, GifCloser> gif(raw);
    EGifSetGifVersion(gif.get(), false);  // GIF87a: one plain frame needs nothing newer

    if (EGifPutScreenDesc(gif.get(), q.width, q.height, 8, 0, map.get()) == GIF_ERROR)
        fail(path, gif->Error);
    if (EGifPutImageDesc(gif.get(), 0, 0, q.width, q.height, false, nullptr) == GIF_ERROR)
        fail(path, gif->Error);
    for (int y = 0; y < q.height; ++y) {
        auto* line = const_cast<GifByteType*>(q.indices.data() + std::size_t(y) * std::size_t(q.width));
        if (EGifPutLine(gif.get(), line, q.width) == GIF_ERROR)
            fail(path, gif->Error);
    }
    GifFileType* closing = gif.release();
    if (EGifCloseFile(closing, &error) == GIF_ERROR)
        fail(path, error);
}
