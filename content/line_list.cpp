#include "content/line_list.h"

#include <algorithm>

void LineList::append(QStringView line)
{
    text_.append(line);
    ends_.append(text_.size());
}

void LineList::append(const LineList& lines)
{
    if (isEmpty()) {
        *this = lines; // shared, not copied
        return;
    }
    const qsizetype offset = text_.size();
    text_.append(lines.text_);
    ends_.reserve(ends_.size() + lines.ends_.size());
    for (const qsizetype end : lines.ends_)
        ends_.append(offset + end);
}

QChar* LineList::appendUninitialized(qsizetype length)
{
    const qsizetype start = text_.size();
    // Grown by half again each time it is full, as QString::resize() alone would grow it to
    // the exact size on every line.
    if (start + length > text_.capacity())
        text_.reserve(std::max(start + length, text_.capacity() + text_.capacity() / 2 + 1024));
    text_.resize(start + length);
    ends_.append(text_.size());
    return text_.data() + start;
}

void LineList::clear()
{
    text_.clear();
    ends_.clear();
}

QStringList LineList::toStringList() const
{
    QStringList lines;
    lines.reserve(size());
    for (const QStringView line : *this)
        lines.append(line.toString());
    return lines;
}
