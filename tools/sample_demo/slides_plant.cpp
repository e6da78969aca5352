#include "slides.h"
std::vector<Slide> pipeTankSlides()
{
    return {};
}
std::vector<Slide> osmosisSlides()
{
    return {};
}
std::vector<Slide> plannerSlides()
{
    return {};
}
