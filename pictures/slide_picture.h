#pragma once

#include "content/safe_files.h"
#include "pictures/decode_limits.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageIOHandler>
#include <QString>

#include <memory>

class PictureDevice;
class QImageReader;

// One slide's picture file: found in the pictures folder, measured from its header, and then
// decoded once, within the limits of a decode, at the size it will be shown. Pictures are shown
// turned as their EXIF orientation says, as every photo viewer shows them.
//
// The file is opened once, and only if it is a regular file (a FIFO would block the reader, a
// device never end), and everything is read from that one open file, through a device that
// stops a decode that is no longer wanted or out of time and sees where the data ends: nothing
// can be swapped in between a look at the file and its reading.
class SlidePicture {
public:
    // A name from a script names a file inside the pictures folder, maybe in a folder there,
    // and nothing else (see demo_files::pictureNameParts()).
    static bool isSafeName(const QString& name);

    // Finds `name` in `picturesFolder` (each part by its exact name first, then in any letter
    // case; a backslash separates folders as a slash does), opens it and reads its header, within
    // the time and the wish to stop of `limits`. False, with failure() and error(), when there is
    // no readable picture.
    bool open(const QString& picturesFolder, const QString& name,
              const decoding::Limits& limits = {});

    // The picture's size as it is shown: turned as its orientation says.
    QSize naturalSize() const { return natural_; }
    const QString& path() const { return path_; }
    // The file as it was opened (size, time, inode), from the open file itself: a file whose
    // name shows another state now is a new picture.
    const safe_files::State& fileState() const { return state_; }

    decoding::Failure failure() const { return failure_; }
    const QString& error() const { return error_; }

    // Decodes the picture scaled to `target` pixels (in the orientation it is shown in). A JPEG
    // is reduced while decoding where that still leaves enough pixels; the rest is smooth
    // scaling. Null on failure, with failure() and error().
    QImage decode(QSize target, const decoding::Limits& limits = {});

private:
    bool openJpeg(PictureDevice& device);
    bool openPng(PictureDevice& device);
    bool openOther(PictureDevice& device, QImageReader& reader);
    QImage fail(decoding::Failure failure, const QString& error);
    decoding::Result decodeJpeg(QSize target, const decoding::Limits& limits);
    decoding::Result decodePng(QSize target, const decoding::Limits& limits);
    decoding::Result decodeOther(QSize target, const decoding::Limits& limits);

    QString path_;
    std::unique_ptr<QFile> file_; // open from open() on
    safe_files::State state_;
    QByteArray format_;
    QSize stored_;  // as the file stores it
    QSize natural_; // as it is shown
    QImageIOHandler::Transformations orientation_ = QImageIOHandler::TransformationNone;
    int decodedBytesPerPixel_ = 8; // what Qt's reader makes of a picture it decodes
    decoding::Failure failure_ = decoding::Failure::None;
    QString error_;
};
