#include "pictures/slide_picture.h"

#include "content/demo_files.h"
#include "pictures/jpeg_decoder.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTransform>

#include <algorithm>

namespace {

using decoding::Failure;

// Smooth scaling to `target`. Within a quarter of the size either way (as after most reductions
// while decoding, or for the few pixels a stretched picture that fits gains) bilinear filtering,
// drawn straight into the target, cannot be told from area averaging (43 dB or more apart on
// photographs and screenshots) at a third or less of its time; larger reductions are
// area-averaged, which keeps thin lines and small text.
QImage smoothlyScaled(const QImage& image, QSize target)
{
    const double fx = static_cast<double>(target.width()) / image.width();
    const double fy = static_cast<double>(target.height()) / image.height();
    if (image.format() != QImage::Format_RGB32 || fx < 0.75 || fy < 0.75 || fx > 4 / 3.0 ||
        fy > 4 / 3.0)
        return image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage scaled(target, QImage::Format_RGB32);
    if (scaled.isNull())
        return scaled;
    scaled.setColorSpace(image.colorSpace());
    scaled.setDotsPerMeterX(image.dotsPerMeterX());
    scaled.setDotsPerMeterY(image.dotsPerMeterY());
    QPainter painter(&scaled);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), target), image);
    return scaled;
}

// Turned as the picture's orientation says: mirrored first, then a quarter turn clockwise.
QImage oriented(QImage image, QImageIOHandler::Transformations orientation)
{
    if (orientation == QImageIOHandler::TransformationNone)
        return image;
    image = std::move(image).mirrored(orientation & QImageIOHandler::TransformationMirror,
                                      orientation & QImageIOHandler::TransformationFlip);
    if (orientation & QImageIOHandler::TransformationRotate90)
        image = image.transformed(QTransform().rotate(90));
    return image;
}

QSize storedSize(QSize shown, QImageIOHandler::Transformations orientation)
{
    return orientation & QImageIOHandler::TransformationRotate90 ? shown.transposed() : shown;
}

// What Qt's reader says went wrong, as ": …", where that says more than that something did.
QString detail(const QImageReader& reader)
{
    const QString said = reader.errorString();
    if (said.isEmpty() || said == u"Unknown error" || said == u"Unable to read image data")
        return {};
    return QStringLiteral(": ") + said;
}

qint64 pixels(QSize size)
{
    return qint64(size.width()) * size.height();
}

} // namespace

bool SlidePicture::isSafeName(const QString& name)
{
    return demo_files::pictureNameParts(name).has_value();
}

QImage SlidePicture::fail(Failure failure, const QString& error)
{
    failure_ = failure;
    error_ = error;
    return {};
}

bool SlidePicture::open(const QString& picturesFolder, const QString& name)
{
    natural_ = {};
    if (!isSafeName(name)) {
        fail(Failure::Unreadable, QStringLiteral("not a picture name: \"%1\"").arg(name));
        return false;
    }
    path_ = demo_files::lookupPicture(picturesFolder, name);
    const QFileInfo info(path_);
    if (path_.isEmpty() || !info.isFile()) {
        fail(Failure::Unreadable, QStringLiteral("no such picture: %1").arg(picturesFolder + name));
        return false;
    }
    fileSize_ = info.size();
    modified_ = info.lastModified();
    if (fileSize_ == 0) {
        fail(Failure::Damaged, QStringLiteral("the file is empty"));
        return false;
    }

    QImageReader reader(path_);
    reader.setDecideFormatFromContent(true);
    format_ = reader.format();
    if (format_.isEmpty()) {
        if (reader.error() == QImageReader::DeviceError || !QFile(path_).open(QIODevice::ReadOnly))
            fail(Failure::Unreadable, QStringLiteral("the file cannot be read"));
        else
            fail(Failure::Unsupported, QStringLiteral("not a picture format the program reads"));
        return false;
    }
    if (format_ == "jpeg" ? !openJpeg() : !openOther(reader))
        return false;
    natural_ = storedSize(stored_, orientation_);
    return true;
}

bool SlidePicture::openJpeg()
{
    // The whole file is read now, once: its headers come first, and it is decoded later.
    const qint64 budget = decoding::memoryBudget;
    if (fileSize_ > budget) {
        fail(Failure::OverMemory,
             QStringLiteral("the file alone is %1, more than the %2 a "
                            "picture may take")
                 .arg(decoding::megabytes(fileSize_), decoding::megabytes(budget)));
        return false;
    }
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(Failure::Unreadable, file.errorString());
        return false;
    }
    bytes_ = file.read(fileSize_);
    const jpeg::Header header = jpeg::readHeader(bytes_);
    if (!header.size.isValid() || header.size.isEmpty()) {
        fail(header.failure == Failure::None ? Failure::Damaged : header.failure, header.reason);
        return false;
    }
    stored_ = header.size;
    // The EXIF orientation, as Qt's reader finds it.
    QBuffer buffer(&bytes_);
    buffer.open(QIODevice::ReadOnly);
    orientation_ = QImageReader(&buffer, "jpeg").transformation();
    return true;
}

bool SlidePicture::openOther(QImageReader& reader)
{
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        fail(reader.error() == QImageReader::DeviceError ? Failure::Unreadable : Failure::Damaged,
             QStringLiteral("a %1 file whose header is damaged%2")
                 .arg(QString::fromLatin1(format_.toUpper()), detail(reader)));
        return false;
    }
    stored_ = size;
    orientation_ = reader.transformation();
    return true;
}

QImage SlidePicture::decode(QSize target, const decoding::Limits& limits)
{
    if (!natural_.isValid() || target.isEmpty())
        return fail(Failure::Unreadable, QStringLiteral("no picture"));
    decoding::Result result =
        format_ == "jpeg" ? decodeJpeg(target, limits) : decodeOther(target, limits);
    if (result.image.isNull())
        return fail(result.failure, result.reason);
    QImage image = oriented(std::move(result.image), orientation_);
    if (image.size() != target)
        image = smoothlyScaled(image, target);
    if (image.isNull())
        return fail(Failure::OverMemory, QStringLiteral("no memory for the scaled picture"));
    return image;
}

decoding::Result SlidePicture::decodeJpeg(QSize target, const decoding::Limits& limits)
{
    // The scaled and turned copies count against the decode's memory too.
    const qint64 copies = 2 * 4 * pixels(target);
    return jpeg::decode(bytes_, storedSize(target, orientation_), limits, copies);
}

decoding::Result SlidePicture::decodeOther(QSize target, const decoding::Limits& limits)
{
    QImageReader reader(path_, format_);
    // What the decoder makes (16 bits a channel, or a palette) and the 32-bit picture it is
    // converted to, the animation frame a GIF is built in, and the scaled and turned copies.
    const QImage::Format decoded = reader.imageFormat();
    const int bytesPerPixel = decoded == QImage::Format_Invalid
                                  ? 8
                                  : std::max(1, QImage::toPixelFormat(decoded).bitsPerPixel() / 8);
    qint64 needed = pixels(stored_) * (bytesPerPixel + 4) + 2 * 4 * pixels(target) + fileSize_;
    if (format_ == "gif")
        needed += 4 * pixels(stored_);
    if (needed > limits.memory)
        return decoding::Result::failed(
            Failure::OverMemory,
            QStringLiteral("decoding it takes %1, more than the %2 a "
                           "picture may take")
                .arg(decoding::megabytes(needed), decoding::megabytes(limits.memory)));
    reader.setAllocationLimit(int(limits.memory / (1024 * 1024)));
    QImage image = reader.read();
    if (image.isNull()) {
        const Failure failure = reader.error() == QImageReader::UnsupportedFormatError
                                    ? Failure::Unsupported
                                    : Failure::Damaged;
        return decoding::Result::failed(
            failure, QStringLiteral("damaged %1 data%2")
                         .arg(QString::fromLatin1(format_.toUpper()), detail(reader)));
    }
    if (image.hasAlphaChannel())
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    else if (image.format() != QImage::Format_RGB32)
        image.convertTo(QImage::Format_RGB32);
    return {std::move(image), Failure::None, {}};
}
