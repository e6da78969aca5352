#include "pictures/slide_picture.h"

#include "content/demo_files.h"
#include "pictures/gif_frames.h"
#include "pictures/jpeg_decoder.h"
#include "pictures/picture_device.h"
#include "pictures/png_decoder.h"

#include <QColorSpace>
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

// Qt's readers of these formats ask for the bytes a picture needs and no more, whole rows or
// records at a time (seen for every one of them on whole and on cut files): one that asked past
// the end read a cut file. The others read ahead in blocks of their own size (GIF, XPM), or are
// not known to read so.
bool readsExactly(const QByteArray& format)
{
    static const QList<QByteArray> exact{"bmp", "cur",  "ico",  "pbm",  "pgm", "ppm",
                                         "tif", "tiff", "wbmp", "webp", "xbm"};
    return exact.contains(format);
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

bool SlidePicture::open(const QString& picturesFolder, const QString& name,
                        const decoding::Limits& limits)
{
    natural_ = {};
    file_.reset();
    format_.clear();
    if (!isSafeName(name)) {
        fail(Failure::Unreadable, QStringLiteral("not a picture name: \"%1\"").arg(name));
        return false;
    }
    path_ = demo_files::lookupPicture(picturesFolder, name);
    if (path_.isEmpty()) {
        fail(Failure::Missing, QStringLiteral("no such picture: %1").arg(picturesFolder + name));
        return false;
    }
    safe_files::Opened opened = safe_files::openRegularFile(path_);
    if (!opened.file) {
        if (opened.failure == safe_files::Opened::Failure::Missing)
            fail(Failure::Missing, QStringLiteral("no such picture: %1").arg(path_));
        else
            fail(Failure::Unreadable, opened.error);
        return false;
    }
    file_ = std::move(opened.file);
    state_ = opened.state;
    if (state_.size == 0) {
        fail(Failure::Damaged, QStringLiteral("the file is empty"));
        return false;
    }

    // Headers are read through a device that holds no more of the file than a decode may (a
    // reader that wants a file whole to measure it gets that much of it).
    PictureDevice device(*file_, state_.size, limits.memory, limits);
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    format_ = reader.format();
    if (format_.isEmpty()) {
        if (device.stopped() != Failure::None)
            fail(device.stopped(), device.stopReason());
        else
            fail(Failure::Unsupported, QStringLiteral("not a picture format the program reads"));
        return false;
    }
    bool measured = false;
    if (format_ == "jpeg")
        measured = openJpeg(device);
    else if (format_ == "png")
        measured = openPng(device);
    else
        measured = openOther(device, reader);
    if (!measured) {
        if (device.stopped() != Failure::None)
            fail(device.stopped(), device.stopReason());
        return false;
    }
    natural_ = storedSize(stored_, orientation_);
    return true;
}

bool SlidePicture::openJpeg(PictureDevice& device)
{
    device.seek(0);
    const jpeg::Header header = jpeg::readHeader(device);
    if (!header.size.isValid() || header.size.isEmpty()) {
        fail(header.failure == Failure::None ? Failure::Damaged : header.failure, header.reason);
        return false;
    }
    stored_ = header.size;
    // The EXIF orientation, as Qt's reader finds it.
    device.seek(0);
    orientation_ = QImageReader(&device, "jpeg").transformation();
    return true;
}

bool SlidePicture::openPng(PictureDevice& device)
{
    device.seek(0);
    const png::Header header = png::readHeader(device);
    if (!header.size.isValid() || header.size.isEmpty()) {
        fail(header.failure == Failure::None ? Failure::Damaged : header.failure, header.reason);
        return false;
    }
    stored_ = header.size;
    return true;
}

bool SlidePicture::openOther(PictureDevice& device, QImageReader& reader)
{
    // The format was told from the file's first bytes, which a short file may not have had.
    device.lookForEnd();
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        const QString format = QString::fromLatin1(format_.toUpper());
        if (device.ranOutOfData())
            fail(device.endFailure(), QStringLiteral("a %1 file whose header is damaged: %2")
                                          .arg(format, device.endReason()));
        else
            fail(reader.error() == QImageReader::DeviceError ? Failure::Unreadable
                                                             : Failure::Damaged,
                 QStringLiteral("a %1 file whose header is damaged%2").arg(format, detail(reader)));
        return false;
    }
    stored_ = size;
    orientation_ = reader.transformation();
    // What the decoder makes: 16 bits a channel, a palette, 32 bits.
    const QImage::Format decoded = reader.imageFormat();
    decodedBytesPerPixel_ = decoded == QImage::Format_Invalid
                                ? 8
                                : std::max(1, QImage::toPixelFormat(decoded).bitsPerPixel() / 8);
    return device.stopped() == Failure::None;
}

QImage SlidePicture::decode(QSize target, const decoding::Limits& limits)
{
    if (!natural_.isValid() || target.isEmpty() || !file_)
        return fail(Failure::Unreadable, QStringLiteral("no picture"));
    decoding::Result result = format_ == "jpeg"  ? decodeJpeg(target, limits)
                              : format_ == "png" ? decodePng(target, limits)
                                                 : decodeOther(target, limits);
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
    // The scaled and turned copies count against the decode's memory too. The file is read as
    // the decoder goes, no further than a decode's memory: a file far longer than its picture
    // needs is not read to its end.
    const qint64 copies = 2 * 4 * pixels(target);
    PictureDevice device(*file_, state_.size, limits.memory, limits);
    return jpeg::decode(device, storedSize(target, orientation_), limits, copies);
}

decoding::Result SlidePicture::decodePng(QSize target, const decoding::Limits& limits)
{
    const qint64 copies = 2 * 4 * pixels(target);
    PictureDevice device(*file_, state_.size, limits.memory, limits);
    decoding::Result result = png::decode(device, limits, copies);
    if (result.image.hasAlphaChannel())
        result.image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return result;
}

decoding::Result SlidePicture::decodeOther(QSize target, const decoding::Limits& limits)
{
    // What the decoder makes and the 32-bit picture it is converted to, the animation frame a
    // GIF is built in, and the scaled and turned copies: all known from the header.
    qint64 needed = pixels(stored_) * (decodedBytesPerPixel_ + 4) + 2 * 4 * pixels(target);
    if (format_ == "gif")
        needed += 4 * pixels(stored_);
    if (needed > limits.memory)
        return decoding::Result::failed(
            Failure::OverMemory,
            QStringLiteral("decoding it takes %1, more than the %2 a "
                           "picture may take")
                .arg(decoding::megabytes(needed), decoding::megabytes(limits.memory)));
    // Some of Qt's readers read a file whole before they decode it: the file is shown to them
    // only as far as the memory that is left.
    PictureDevice device(*file_, state_.size, limits.memory - needed, limits);
    QImageReader reader(&device, format_);
    reader.setAllocationLimit(int(limits.memory / (1024 * 1024)));
    QImage image = reader.read();
    const QString format = QString::fromLatin1(format_.toUpper());
    // A reader may return what it had when a read failed: a stopped decode is refused whatever
    // it returned.
    if (device.stopped() != Failure::None)
        return decoding::Result::failed(device.stopped(), device.stopReason());
    if (image.isNull()) {
        if (device.ranOutOfData() || device.reachedMemoryLimit())
            return decoding::Result::failed(device.endFailure(), device.endReason(format));
        const Failure failure = reader.error() == QImageReader::UnsupportedFormatError
                                    ? Failure::Unsupported
                                    : Failure::Damaged;
        return decoding::Result::failed(
            failure, QStringLiteral("damaged %1 data%2").arg(format, detail(reader)));
    }
    // A reader that asks for exactly the bytes the picture needs has read a cut file when it
    // asked for more than there were (Qt's BMP reader then shows the rest black); a GIF's first
    // frame is looked for in the file's blocks.
    if (readsExactly(format_) && device.ranOutOfData())
        return decoding::Result::failed(device.endFailure(), device.endReason(format));
    if (format_ == "gif" && gif::firstFrame(device) == gif::FirstFrame::Cut) {
        if (device.stopped() != Failure::None)
            return decoding::Result::failed(device.stopped(), device.stopReason());
        return decoding::Result::failed(device.endFailure(), device.endReason(format));
    }
    if (image.hasAlphaChannel())
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    else if (image.format() != QImage::Format_RGB32)
        image.convertTo(QImage::Format_RGB32);
    return {std::move(image), Failure::None, {}};
}
