#pragma once

#include <QImage>
#include <QImageReader>
#include <QString>

// One slide's picture file: found in the pictures folder, measured from its header, and then
// decoded once, at the size it will be shown.
class SlidePicture {
public:
    // The decoder may allocate at most this much for one picture: enough for an 8000 × 6000
    // picture that cannot be reduced while decoding; large JPEGs are reduced while decoding.
    static constexpr int allocationLimitMegabytes = 192;

    // A name from a script names a file inside the pictures folder and nothing else.
    static bool isSafeName(const QString& name);

    // Finds `name` in `picturesFolder` (exact name first, then any letter case) and reads its
    // size from the header. False, with error(), when there is no readable picture.
    bool open(const QString& picturesFolder, const QString& name);

    QSize naturalSize() const { return natural_; }
    const QString& path() const { return path_; }
    const QString& error() const { return error_; }

    // Decodes the picture scaled to `target` pixels. A JPEG is reduced by 1/2, 1/4 or 1/8 while
    // decoding where that still leaves enough pixels; the rest is smooth scaling. Null on failure.
    QImage decode(QSize target);

private:
    QImageReader reader_;
    QString path_;
    QSize natural_;
    QString error_;
};
