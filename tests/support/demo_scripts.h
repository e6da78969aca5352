#pragma once

#include <QByteArray>

// One slide's record on one line: its picture, 12 points bold, its caption.
inline QByteArray slideRecord(const QByteArray& picture, const QByteArray& caption)
{
    return picture + ",0,0,12,wahr,0,0,0,0," + caption + "\r\n";
}

// A demo script of `count` records whose captions name the module and the slide ("Modul 2
// Bild 3"), each record written in five lines as an author writes it.
inline QByteArray numberedScript(int module, int count)
{
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += "s.jpg\r\n0,0\r\n12,wahr,0,0\r\n0,0\r\nModul " + QByteArray::number(module) +
                " Bild " + QByteArray::number(i) + "\r\n";
    return text;
}
