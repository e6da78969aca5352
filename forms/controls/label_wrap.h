#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <limits>

// How a label lays out its caption: each line break of the caption starts a new line, and a
// line too long for the label breaks at the blanks before the word that does not fit. Blanks
// at such a break are dropped; a word wider than the label stays whole (and is cut off).
namespace label_wrap {

using Measure = std::function<double(const QString&)>;

// At most `maxLines` lines are made.
QStringList wrap(const QString& displayText, double width, const Measure& measure,
                 qsizetype maxLines = std::numeric_limits<qsizetype>::max());

// The width a line takes for its alignment: trailing blanks do not count.
double lineWidth(const QString& line, const Measure& measure);

} // namespace label_wrap
