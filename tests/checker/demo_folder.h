#pragma once

// Small demo folders for the tests of dmo-check: scripts as Windows-1252 bytes with CR LF line
// ends, pictures made on the spot.

#include "support/temp_app_dir.h"
#include "tools/testkit/picture_bytes.h"

#include <QColor>
#include <QStringEncoder>

namespace demo_folder {

inline QByteArray cp1252(const QString& text)
{
    QStringEncoder encoder("windows-1252");
    if (encoder.isValid())
        return encoder(text);
    return text.toLatin1();
}

// One record in the five-line form: picture; two carried numbers; font size, bold flag and two
// carried numbers; two carried numbers; caption.
inline QString record(const QString& picture, const QString& font = QStringLiteral("12"),
                      const QString& bold = QStringLiteral("falsch"),
                      const QString& caption = QStringLiteral("Text"))
{
    return picture + QStringLiteral("\r\n0,0\r\n") + font + u',' + bold +
           QStringLiteral(",0,0\r\n0,0\r\n") + caption + QStringLiteral("\r\n");
}

inline QByteArray picture(int width, int height, const char* format)
{
    return testkit::encoded(testkit::solid({width, height}, QColor(40, 90, 160)), format);
}

// Ten slides over the two pictures a.png and b.jpg, in lines 1-5, 6-10, 11-15 and so on to
// 46-50: the fewest the menu announces as "ca. 2 Minuten" (ten slides of 10 s, times 1.2).
inline QString cleanScript()
{
    QString text = record(QStringLiteral("a.png"), QStringLiteral("12"), QStringLiteral("falsch"),
                          QStringLiteral("Die Eingabe der Wasserwerte")) +
                   record(QStringLiteral("b.jpg"), QStringLiteral("14"), QStringLiteral("wahr"),
                          QStringLiteral("Härte und Leitfähigkeit")) +
                   record(QStringLiteral("a.png"), QStringLiteral("12.5"), QStringLiteral("Falsch"),
                          QStringLiteral("\"Calcium, Magnesium\""));
    for (int slide = 4; slide <= 9; ++slide)
        text += record(slide % 2 ? QStringLiteral("a.png") : QStringLiteral("b.jpg"));
    return text + record(QStringLiteral("b.jpg"), QStringLiteral("10"), QStringLiteral("WAHR"),
                         QStringLiteral("Ende"));
}

// A demo without a mistake: tv_1.dmo … tv_8.dmo and tvpics/ with a.png and b.jpg, in `dir` or
// in its folder `folder` ("demo/").
inline void writeCleanDemo(const TempAppDir& dir, const QString& folder = {})
{
    for (int n = 1; n <= 8; ++n)
        dir.write(folder + QStringLiteral("tv_%1.dmo").arg(n), cp1252(cleanScript()));
    dir.write(folder + QStringLiteral("tvpics/a.png"), picture(40, 30, "PNG"));
    dir.write(folder + QStringLiteral("tvpics/b.jpg"), picture(64, 48, "JPEG"));
}

} // namespace demo_folder
