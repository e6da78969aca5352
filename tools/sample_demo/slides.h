#pragma once

#include "slide_kit.h"

#include <vector>

// The slides of each module's demo script, in showing order.
std::vector<Slide> basicModuleSlides();   // 1 Grundmodul
std::vector<Slide> deacidSlides();        // 2 Entsäuerung
std::vector<Slide> mixingSlides();        // 3 Mischwasser
std::vector<Slide> ironManganeseSlides(); // 4 Filtration Fe/Mn
std::vector<Slide> disinfectionSlides();  // 5 Desinfektion/Dos.
std::vector<Slide> pipeTankSlides();      // 6 Rohrleitung/Behälter
std::vector<Slide> osmosisSlides();       // 7 Osmose
std::vector<Slide> plannerSlides();       // 8 GWP / DEW / Planer-Tool
