#pragma once

#include <QString>

// Text from a demo folder (a caption, a picture name, a script's name) as it can be printed on a
// terminal or put into a report: every character that would act instead of showing is written
// as an escape, so that none of them acts. A tab, carriage return and line feed are written as
// \t, \r and \n; other control characters, the characters that turn text around or hide in it
// (format characters such as U+202E or U+200B) and the line and paragraph separators as \uXXXX,
// as JSON writes them. Everything else stays as it is.
QString printableText(const QString& text);
