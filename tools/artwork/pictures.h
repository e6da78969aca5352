#pragma once

#include "icon_files.h"

#include <QImage>

// Each function draws one of the program's pictures at its final pixel size. The photographs
// come back opaque (Format_RGB32); the cursor comes back as a 16-colour picture.

QImage drawWindowIcon();    // 216 x 224, water drop
Picture16 drawHandCursor(); // 32 x 32, pointing hand; fingertip at (12, 1)

// These draw at `scale` times the size given (the image's device pixel ratio is `scale`): the
// same picture at that resolution, its text, lines and gradients drawn finer, for windows drawn
// larger than 1:1. Positions and sizes in the code are those of the 1x picture.
QImage drawWallpaper(int scale);     // 1024 x 768, "Demo" embossed on navy
QImage drawGlassFace(int scale);     // 207 x 76
QImage drawLightFace(int scale);     // 140 x 72
QImage drawTurquoiseFace(int scale); // 255 x 33
QImage drawBlueFace(int scale);      // 241 x 38
QImage drawOrangeFace(int scale);    // 270 x 50
QImage drawDemoLogo(int scale);      // 408 x 124
QImage drawProductLogo(int scale);   // 416 x 150
QImage drawMakerCard(int scale);     // 250 x 356
QImage drawAddressStrip(int scale);  // 883 x 24
QImage drawWordMark(int scale);      // 392 x 55
QImage drawMenuPanel(int scale);     // 1024 x 768
QImage drawOrderingPanel(int scale); // 1024 x 768

// Where the hand cursor's hot spot (the fingertip) lies.
inline constexpr int handHotX = 12;
inline constexpr int handHotY = 1;

// The fax number shown on the maker card, derived from branding::telephone.
QString faxNumber();
