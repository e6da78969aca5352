#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

// Pictures as the files a demo holds.
namespace testkit {

// The bytes of `image` in `format` ("JPEG", "PNG", "BMP", …) as QImage::save writes them, with
// its `quality` (-1: the format's default). Ends the process when the format cannot be written.
QByteArray encoded(const QImage& image, const char* format, int quality = -1);

// A picture of `size` in one colour (QImage::Format_RGB32).
QImage solid(QSize size, QColor colour);

} // namespace testkit
