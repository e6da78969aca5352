/*
 * Opens a slide picture by a bare name inside the pictures folder, then decodes it at a requested
 * size. open must succeed before decode, because decode checks the natural size that open records,
 * and a failed open clears it. Each failure leaves its message in error_.
 */
#include "playback/slide_picture.h"

#include "shell/app_files.h"

#include <QFileInfo>

bool SlidePicture::isSafeName(const QString& name)
{
    // Rejects names that could reach outside the folder: empty, the dot entries, either path
    // separator, or an embedded NUL.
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
    path_ = app_files::lookup(picturesFolder, name);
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
    if (reader_.format() == "jpeg" &&
        (target.width() < natural_.width() || target.height() < natural_.height())) {
        // Tries 8 first, so the smallest reduction that still covers the target wins. For natural
        // 4000x3000 and target 800x600, 8 gives 500x375, which is too small, and 4 gives 1000x750,
        // which is used.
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
    // The read size can still differ from the target, so a final smooth scale makes it exact,
    // ignoring the aspect ratio.
    if (image.size() != target)
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}
