#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// Lines of text kept end to end in one string, with where each ends: a playlist of 32767 lines
// is two allocations rather than 32768, and copying the list shares both.
class LineList {
public:
    qsizetype size() const { return ends_.size(); }
    bool isEmpty() const { return ends_.isEmpty(); }

    QStringView at(qsizetype i) const
    {
        const qsizetype start = i == 0 ? 0 : ends_.at(i - 1);
        return QStringView(text_).sliced(start, ends_.at(i) - start);
    }

    void append(QStringView line);
    void append(const LineList& lines);
    // Room for one more line of `length` characters, to be written in place.
    QChar* appendUninitialized(qsizetype length);
    void clear();

    QStringList toStringList() const;

    friend bool operator==(const LineList& a, const LineList& b)
    {
        return a.ends_ == b.ends_ && a.text_ == b.text_;
    }

    class const_iterator {
    public:
        const_iterator(const LineList* list, qsizetype i)
            : list_(list)
            , i_(i)
        {}
        QStringView operator*() const { return list_->at(i_); }
        const_iterator& operator++()
        {
            ++i_;
            return *this;
        }
        bool operator!=(const const_iterator& other) const { return i_ != other.i_; }

    private:
        const LineList* list_;
        qsizetype i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    QString text_;
    QList<qsizetype> ends_;
};
