#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// The fields of a script in the order the program reads them, each with where it stands. The
// fields are views into the script's text, which outlives them: a script of 64 MiB is held once,
// however long its fields are.
namespace dmo_check {

struct Field {
    QStringView text;
    int line = 0;               // 1-based line on which the field starts
    bool quoted = false;        // written in double quotes
    bool startsLine = false;    // no field before it starts on the same line
    bool unclosedQuote = false; // its opening quote is never closed: it runs to the end
    QStringView dropped;        // text after the closing quote, which the reader drops
};

struct ScriptFields {
    std::vector<Field> fields;
    int records = 0;     // records the program reads from the whole text
    int lastPresent = 0; // fields the last record has (10 unless it ends early)
    int lastLine = 0;    // line on which the last record starts
    bool cutOff = false; // more fields than `maxRecords` records hold were left out
    int cutOffLine = 0;  // line of the first record left out
};

// Splits `text` with the program's own record reader; records past `maxRecords` are counted
// but their fields are not kept.
ScriptFields splitFields(QStringView text, int maxRecords);

// The text of the 1-based line `line` (without its line end), for quoting in a message.
QStringView lineText(QStringView text, int line);

} // namespace dmo_check
