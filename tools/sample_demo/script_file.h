#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// Demo scripts as the player reads them: Windows-1252 text with CR LF line ends, one record of
// ten comma-separated fields per slide, written in five lines of 1, 2, 4, 2 and 1 fields.
namespace script_file {

struct Record {
    QString picture; // file name in tvpics
    double fontPoints = 12;
    bool bold = false;
    QString caption;
};

// The script's bytes; `error` tells why a record cannot be written (then the result is empty).
QByteArray encode(const std::vector<Record>& records, QString* error);

// The fields of a script's text, split as the player splits them: a comma or a line end ends a
// field, and a field that starts with a double quote runs to the next one.
QStringList fields(const QString& text);

QString decode(const QByteArray& bytes);

} // namespace script_file
