#include "pictures/slide_picture.h"

#include "content/demo_files.h"

#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>

namespace {

// A JPEG decoder fills a file that ends early with grey and reports success. A complete file
// ends with the end-of-image marker, which cannot occur inside the compressed data; some
// cameras append a little data after it.
bool jpegEndsComplete(const QString& path)
{
    constexpr qint64 tail = 4096;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.seek(std::max<qint64>(0, file.size() - tail));
    return file.read(tail).contains("\xff\xd9");
}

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

} // namespace

bool SlidePicture::isSafeName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(u'\\') && !name.contains(QChar(0));
}

bool SlidePicture::open(const QString& picturesFolder, const QString& name)
{
    natural_ = {};
    if (!isSafeName(name)) {
        error_ = QStringLiteral("not a picture name: \"%1\"").arg(name);
        return false;
    }
    path_ = demo_files::lookup(picturesFolder, name);
    if (path_.isEmpty() || !QFileInfo(path_).isFile()) {
        error_ = QStringLiteral("no such picture: %1").arg(picturesFolder + name);
        return false;
    }
    reader_.setFileName(path_);
    reader_.setAllocationLimit(allocationLimitMegabytes);
    reader_.setDecideFormatFromContent(true);
    natural_ = reader_.size();
    if (!natural_.isValid() || natural_.isEmpty()) {
        error_ = reader_.errorString();
        natural_ = {};
        return false;
    }
    return true;
}

QImage SlidePicture::decode(QSize target)
{
    if (!natural_.isValid() || target.isEmpty())
        return {};
    const bool jpeg = reader_.format() == "jpeg";
    if (jpeg && !jpegEndsComplete(path_)) {
        error_ = QStringLiteral("the picture file ends early");
        return {};
    }
    if (jpeg && (target.width() < natural_.width() || target.height() < natural_.height())) {
        for (int k : {8, 4, 2}) {
            const QSize reduced(natural_.width() / k, natural_.height() / k);
            if (reduced.width() >= target.width() && reduced.height() >= target.height()) {
                reader_.setScaledSize(reduced);
                break;
            }
        }
    }
    QImage image = reader_.read();
    if (image.isNull()) {
        error_ = reader_.errorString();
        return {};
    }
    if (image.size() != target)
        image = smoothlyScaled(image, target);
    return image;
}
