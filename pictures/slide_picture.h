#pragma once

#include "pictures/decode_limits.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QImageIOHandler>
#include <QImageReader>
#include <QString>

// One slide's picture file: found in the pictures folder, measured from its header, and then
// decoded once, within the limits of a decode, at the size it will be shown. Pictures are shown
// turned as their EXIF orientation says, as every photo viewer shows them.
class SlidePicture {
public:
    // A name from a script names a file inside the pictures folder, maybe in a folder there,
    // and nothing else (see demo_files::pictureNameParts()).
    static bool isSafeName(const QString& name);

    // Finds `name` in `picturesFolder` (each part by its exact name first, then in any letter
    // case; a backslash separates folders as a slash does) and reads its
    // header. False, with failure() and error(), when there is no readable picture.
    bool open(const QString& picturesFolder, const QString& name);

    // The picture's size as it is shown: turned as its orientation says.
    QSize naturalSize() const { return natural_; }
    const QString& path() const { return path_; }
    // The file's size and time when it was opened: a changed file is a new picture.
    qint64 fileSize() const { return fileSize_; }
    const QDateTime& modified() const { return modified_; }

    decoding::Failure failure() const { return failure_; }
    const QString& error() const { return error_; }

    // Decodes the picture scaled to `target` pixels (in the orientation it is shown in). A JPEG
    // is reduced while decoding where that still leaves enough pixels; the rest is smooth
    // scaling. Null on failure, with failure() and error().
    QImage decode(QSize target, const decoding::Limits& limits = {});

private:
    bool openJpeg();
    bool openOther(QImageReader& reader);
    QImage fail(decoding::Failure failure, const QString& error);
    decoding::Result decodeJpeg(QSize target, const decoding::Limits& limits);
    decoding::Result decodeOther(QSize target, const decoding::Limits& limits);

    QString path_;
    QByteArray format_;
    QByteArray bytes_; // a JPEG's file, read whole when it is opened
    QSize stored_;     // as the file stores it
    QSize natural_;    // as it is shown
    QImageIOHandler::Transformations orientation_ = QImageIOHandler::TransformationNone;
    qint64 fileSize_ = 0;
    QDateTime modified_;
    decoding::Failure failure_ = decoding::Failure::None;
    QString error_;
};
