#pragma once

#include "support/demo_scripts.h"
#include "support/temp_app_dir.h"
#include "tools/testkit/picture_bytes.h"

// A JPEG of one colour.
inline QByteArray colourJpeg(QSize size, QColor colour)
{
    return testkit::encoded(testkit::solid(size, colour), "JPEG", 95);
}

// Module 1 of four slides, each told by its colour: "Rot" red 800 × 600, "Gruen" green
// 1024 × 768 (scaled down: stretching comes on), "Blau" blue 600 × 900, "Tuerkis" cyan 800 × 600.
inline void writeColourModule(const TempAppDir& dir)
{
    dir.write("tvpics/rot.jpg", colourJpeg({800, 600}, Qt::red));
    dir.write("tvpics/gruen.jpg", colourJpeg({1024, 768}, Qt::green));
    dir.write("tvpics/blau.jpg", colourJpeg({600, 900}, Qt::blue));
    dir.write("tvpics/tuerkis.jpg", colourJpeg({800, 600}, Qt::cyan));
    dir.write("tv_1.dmo", slideRecord("rot.jpg", "Rot") + slideRecord("gruen.jpg", "Gruen") +
                              slideRecord("blau.jpg", "Blau") +
                              slideRecord("tuerkis.jpg", "Tuerkis"));
}
