/*
 * Reads the whole file into memory and has libpng decode it in two steps, header then pixels,
 * straight into a QImage's buffer.
 */
#include "PngIcon.h"

#include <png.h>

#include <QFile>
#include <QImage>
#include <QPixmap>

namespace dotsmith::ui {

QIcon PngIcon(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.constData(),
                                          static_cast<std::size_t>(bytes.size())))
        return {};
    // Set between the two steps: libpng converts the pixels to this layout, which matches
    // Format_RGBA8888.
    image.format = PNG_FORMAT_RGBA;
    QImage decoded(static_cast<int>(image.width), static_cast<int>(image.height),
                   QImage::Format_RGBA8888);
    if (decoded.isNull() ||
        !png_image_finish_read(&image, nullptr, decoded.bits(),
                               static_cast<png_int_32>(decoded.bytesPerLine()), nullptr)) {
        // Needed when the QImage could not be allocated, as png_image_finish_read, which frees the
        // reader itself, was then not called.
        png_image_free(&image);
        return {};
    }
    return QIcon(QPixmap::fromImage(decoded));
}

}  // namespace dotsmith::ui
