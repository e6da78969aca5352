#pragma once

#include <QString>

// The values of one slide, cut back from its playlist line by column.
struct SlideValues {
    QString pictureName; // columns 6-20, blanks at both ends removed
    double fontSize = 0; // columns 35-38: the decimal number the text starts with, or 0
    bool bold = false;   // columns 39-46: exactly "wahr" in any letter case
    QString caption;     // column 80 to the end, unchanged

    static SlideValues fromPlaylistLine(const QString& line);
};

// The decimal number at the start of `text` (point as decimal separator, optional sign);
// 0 when the text does not start with one.
double leadingNumber(QStringView text);
