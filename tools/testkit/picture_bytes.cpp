/*
 * Encodes a QImage into an in-memory byte array through a QBuffer and makes one-colour pictures; a
 * failed encode ends the process rather than returning empty bytes.
 */
#include "tools/testkit/picture_bytes.h"

#include <QBuffer>

namespace testkit {

QByteArray encoded(const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality))
        qFatal("cannot write a %dx%d picture as %s", image.width(), image.height(), format);
    return bytes;
}

QImage solid(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace testkit
