#pragma once

#include <QString>
#include <QStringView>

// What the fields of a record ought to look like, and what the program makes of them.
namespace dmo_check {

// The whole text (blanks around aside) is a decimal number: optional sign, digits, and a
// decimal point with digits after it or not.
bool isNumber(QStringView text);

// "wahr" or "falsch" in any letter case, blanks around aside.
bool isBoldWord(QStringView text);

// A file name with an extension: something, a point, and one to five letters or digits of
// which at least one is a letter ("bild01.jpg", not "12.5" or "Ende.").
bool hasExtension(QStringView text);

// The extension is one of the usual picture formats; a strong hint that the field is a
// picture name.
bool hasPictureExtension(QStringView text);

// The values the program takes from a record, by way of its playlist line.
QString programPictureName(QStringView field);
double programFontSize(QStringView field);
bool programBold(QStringView field);

} // namespace dmo_check
