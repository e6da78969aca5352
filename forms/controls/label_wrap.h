#pragma once

#include <QFont>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <Qt>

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

// The caption as it is laid out: each CR LF or LF CR pair, and each CR or LF on its own, turned
// into one line break (QChar::LineSeparator); everything else kept.
QString displayText(const QString& caption);

struct Line {
    QString text;
    double x = 0; // left edge for the alignment
};

struct Layout {
    QList<Line> lines;       // the lines the label draws; the last may be cut off at its bottom
    qsizetype fullLines = 0; // how many lines the label's height shows whole
    bool overflows = false;  // the caption needs more lines than that: its end is not seen
};

// How a label of `size` (pixels) lays out `caption` in `font`, aligned left, centred or right
// (`alignment`). Only as many lines as the label can show are made.
Layout layout(const QString& caption, const QFont& font, QSizeF size, Qt::Alignment alignment);

} // namespace label_wrap
