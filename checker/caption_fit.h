#pragma once

#include "forms/slide_caption.h"

#include <QString>

// A caption that does not show whole in the caption band, said for a finding.
namespace dmo_check {

// "the caption does not fit: at 14 points bold the caption band shows 2 lines of it; not seen:
// "…"".
QString overflowText(const slide_caption::Fit& fit, double points, bool bold);

} // namespace dmo_check
