#pragma once

#include "icon_files.h"

#include <QImage>

// Each function draws one of the program's pictures at its final pixel size. The photographs
// come back opaque (Format_RGB32); the cursor comes back as a 16-colour picture.

QImage drawWallpaper();     // 1024 x 768, "Demo" embossed on navy
QImage drawWindowIcon();    // 216 x 224, water drop
Picture16 drawHandCursor(); // 32 x 32, pointing hand; fingertip at (12, 1)
QImage drawGlassFace();     // 207 x 76
QImage drawLightFace();     // 140 x 72
QImage drawTurquoiseFace(); // 255 x 33
QImage drawBlueFace();      // 241 x 38
QImage drawOrangeFace();    // 270 x 50
QImage drawDemoLogo();      // 408 x 124
QImage drawProductLogo();   // 416 x 150
QImage drawMakerCard();     // 250 x 356
QImage drawAddressStrip();  // 883 x 24
QImage drawWordMark();      // 392 x 55
QImage drawMenuPanel();     // 1024 x 768
QImage drawOrderingPanel(); // 1024 x 768

// Where the hand cursor's hot spot (the fingertip) lies.
inline constexpr int handHotX = 12;
inline constexpr int handHotY = 1;

// The fax number shown on the maker card, derived from branding::telephone.
QString faxNumber();
