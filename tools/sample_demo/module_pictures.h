#pragma once

#include "slide_kit.h"

#include <vector>

// Each module's part of the picture table: the pictures its demo script shows, in showing order.
std::vector<Picture> basicModulePictures();   // tv_1.dmo Grundmodul
std::vector<Picture> deacidPictures();        // tv_2.dmo Entsäuerung
std::vector<Picture> mixingPictures();        // tv_3.dmo Mischwasser
std::vector<Picture> ironManganesePictures(); // tv_4.dmo Filtration Fe/Mn
std::vector<Picture> disinfectionPictures();  // tv_5.dmo Desinfektion/Dos.
std::vector<Picture> pipeTankPictures();      // tv_6.dmo Rohrleitung/Behälter
std::vector<Picture> osmosisPictures();       // tv_7.dmo Osmose
std::vector<Picture> plannerPictures();       // tv_8.dmo GWP / DEW / Planer-Tool
