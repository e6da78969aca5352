#include "forms/centring.h"

#include <cmath>

namespace centring {

double centredPosition(double screenOuter, double windowOuter)
{
    const double exact = (screenOuter - windowOuter) / 2;
    return std::floor(exact / 10) * 10;
}

} // namespace centring
