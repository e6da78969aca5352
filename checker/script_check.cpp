#include "checker/script_check.h"

#include "checker/caption_fit.h"
#include "checker/field_alignment.h"
#include "checker/field_kinds.h"
#include "checker/picture_check.h"
#include "checker/script_fields.h"
#include "checker/text_encoding.h"
#include "content/script_reader.h"
#include "content/slide_values.h"
#include "forms/layout.h"
#include "forms/slide_caption.h"
#include "show/stage.h"
#include "show/stage_layout.h"

#include <QSet>

#include <algorithm>

namespace dmo_check {

namespace {

// More places with shifted fields than this, and the script is no demo script at all.
constexpr int maxShiftFindings = 10;

const char* const placeNames[recordFields] = {"field 1 (picture name)",
                                              "field 2",
                                              "field 3",
                                              "field 4 (font size)",
                                              "field 5 (bold flag)",
                                              "field 6",
                                              "field 7",
                                              "field 8",
                                              "field 9",
                                              "field 10 (caption)"};

// Text from a script is quoted whole up to this length, and longer text by its start and its
// length: a field or a line may run to megabytes, and a finding is a line to read.
constexpr qsizetype longestQuote = 200;

QString quoted(QStringView text)
{
    if (text.size() <= longestQuote)
        return u'"' + text.toString() + u'"';
    return QStringLiteral("\"%1…\" (%2 characters)")
        .arg(text.first(longestQuote - 1).toString(), QString::number(text.size()));
}

QString plural(int count, const char* one, const char* many)
{
    return count == 1 ? QString::fromLatin1(one)
                      : QString::number(count) + u' ' + QString::fromLatin1(many);
}

class ScriptChecker {
public:
    // `text` outlives the checker: its fields are views into it.
    ScriptChecker(const QString& file, QStringView text, Report& report, const QString& fixCommand)
        : file_(file)
        , text_(text)
        , report_(report)
        , fixCommand_(fixCommand)
    {}

    bool checkEncoding(const QByteArray& bytes); // false when the fields cannot be read at all
    // `convert` names the command that takes the mark off, or is empty.
    void reportByteOrderMark(const QByteArray& bytes, const QString& convert);
    // false when the fields make no sense as a script
    bool checkFields(PictureChecker& pictures, const std::function<void(int)>& slideChecked);
    void checkCaptions(const LineList& playlist);

private:
    bool looksLikeScript() const;
    void reportEdits();
    void reportExtra(const Edit& edit, const QString& shift);
    void reportMissing(const Edit& edit, const QString& shift);
    void reportLastRecord();
    struct ExtraComma {
        QString text; // what it most likely is
        int line = 0; // where it most likely stands
        Code code = Code::ExtraComma;
    };
    ExtraComma extraCommaHint(int first, int last) const;
    int decimalComma(int begin, int end) const;
    bool commaInCaption(int begin, int end, int extra) const;
    int placeOf(int index) const
    {
        return index >= 0 && index < static_cast<int>(placeOf_.size())
                   ? placeOf_[static_cast<std::size_t>(index)]
                   : -1;
    }
    void checkRecord(const std::array<int, recordFields>& record, PictureChecker& pictures);
    int slideOf(int field) const { return std::min(field, lastField()) / recordFields + 1; }
    int lastField() const { return static_cast<int>(split_.fields.size()) - 1; }
    const Field& field(int index) const { return split_.fields[static_cast<std::size_t>(index)]; }
    QString quotedLine(int line) const { return quoted(lineText(text_, line)); }
    bool explained(int index) const { return explainedLines_.contains(field(index).line); }

    QString file_;
    QStringView text_;
    Report& report_;
    QString fixCommand_; // "dmo-check --fix-encoding demo"
    ScriptFields split_;
    Layout layout_ = Layout::Free;
    Alignment alignment_;
    std::vector<int> placeOf_; // the place each field is read in; -1 for a field too many
    QSet<int> explainedLines_; // lines whose odd fields a shift already explains
};

bool ScriptChecker::checkEncoding(const QByteArray& bytes)
{
    // The command that converts the script; where a character stands in its way (what
    // --fix-encoding would refuse), the finding names it, to be replaced first.
    const auto convertText = [&] {
        const Windows1252Conversion conversion = convertToWindows1252(bytes);
        return conversion.foreignCharacter.isEmpty()
                   ? QStringLiteral("; convert it with: ") + fixCommand_
                   : QStringLiteral("; ") + conversion.foreignCharacter +
                         QStringLiteral(": replace it, then convert the script with: ") +
                         fixCommand_;
    };
    if (script_reader::encodingOf(bytes) == script_reader::Encoding::Utf16) {
        const bool marked = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
        report_.error(Code::Utf16Script, file_, 0,
                      QStringLiteral("the script is saved as UTF-16 (\"Unicode\") text, not as "
                                     "Windows-1252 text: the program cannot read its fields") +
                          (marked ? convertText()
                                  : QStringLiteral("; save it as Windows-1252 (\"ANSI\") text")));
        return false;
    }
    const Utf8Evidence utf8 = findUtf8(bytes);
    // Text that is UTF-8 throughout, or Windows-1252 after a mark, --fix-encoding converts;
    // a mix of both it cannot tell apart.
    const int sequences = utf8.sequences - (utf8.byteOrderMark ? 1 : 0);
    const bool convertible = utf8.firstWindows1252Line == 0 || sequences == 0;
    const QString convert =
        convertible && (utf8.byteOrderMark || sequences > 0) ? convertText() : QString();
    if (utf8.byteOrderMark)
        reportByteOrderMark(bytes, convertible ? convert : QString());
    if (sequences == 0)
        return true;
    if (convertible)
        report_.error(Code::Utf8Script, file_, utf8.firstLine,
                      QStringLiteral("the script is saved as UTF-8, not as Windows-1252 text: "
                                     "umlauts would show wrong (%1 instead of %2)")
                              .arg(quoted(utf8.shown), quoted(utf8.meant)) +
                          convert);
    else
        report_.error(Code::Utf8Script, file_, utf8.firstLine,
                      QStringLiteral("the script is saved partly as UTF-8, partly as "
                                     "Windows-1252 text (line %1): umlauts in UTF-8 would show "
                                     "wrong (%2 instead of %3); retype them in an editor that "
                                     "saves Windows-1252")
                          .arg(QString::number(utf8.firstWindows1252Line), quoted(utf8.shown),
                               quoted(utf8.meant)));
    return true;
}

// The mark is told once; the fields are checked as they read without it (the text this checker
// holds starts after it), and the message says what the program itself makes of the first
// picture name.
void ScriptChecker::reportByteOrderMark(const QByteArray& bytes, const QString& convert)
{
    const QString remedy = convert.isEmpty()
                               ? QStringLiteral("; save the script as Windows-1252 (\"ANSI\") text")
                               : convert;
    QString message = QStringLiteral("the script starts with a UTF-8 byte order mark (the bytes "
                                     "EF BB BF that editors such as Notepad write before UTF-8 "
                                     "text)");
    const script_reader::Parsed program = script_reader::parseWindows1252(bytes, 1);
    script_reader::RecordReader withoutMark(text_);
    if (program.lines.isEmpty() || withoutMark.atEnd()) {
        report_.error(Code::ByteOrderMark, file_, 1, message + u':' + remedy.sliced(1));
        return;
    }
    const QString read = SlideValues::fromPlaylistLine(program.lines.at(0).toString()).pictureName;
    const QString meant = programPictureName(withoutMark.next().fields[0]);
    if (read == meant) {
        report_.warning(Code::ByteOrderMark, file_, 1,
                        message + QStringLiteral(": the program skips it"));
        return;
    }
    report_.error(Code::ByteOrderMark, file_, 1,
                  message +
                      QStringLiteral(": the program reads it as part of the first picture name "
                                     "and looks for %1 instead of %2")
                          .arg(quoted(read), quoted(meant)) +
                      remedy);
}

bool ScriptChecker::checkFields(PictureChecker& pictures,
                                const std::function<void(int)>& slideChecked)
{
    split_ = splitFields(text_, script_reader::maxPlaylistLines);
    if (split_.cutOff) {
        report_.warning(Code::TooManySlides, file_, split_.cutOffLine,
                        QStringLiteral("the script has %1 records, more than the playlist holds: "
                                       "only the first %2 are shown")
                            .arg(split_.records)
                            .arg(script_reader::maxPlaylistLines));
    }
    for (const Field& f : split_.fields) {
        if (f.unclosedQuote)
            report_.error(Code::UnclosedQuote, file_, f.line,
                          QStringLiteral("the double quote that opens a field in line %1 is "
                                         "never closed: the rest of the script is one field")
                              .arg(f.line));
        if (!f.dropped.isEmpty())
            report_.error(Code::TextAfterQuote, file_, f.line,
                          QStringLiteral("text after the closing quote is dropped: %1")
                              .arg(quoted(f.dropped)));
    }

    layout_ = detectLayout(split_.fields);
    alignment_ = align(split_.fields, layout_);
    placeOf_.assign(split_.fields.size(), -1);
    for (const auto& record : alignment_.records)
        for (int place = 0; place < recordFields; ++place)
            if (const int i = record[static_cast<std::size_t>(place)]; i >= 0)
                placeOf_[static_cast<std::size_t>(i)] = place;
    if (!looksLikeScript()) {
        report_.error(Code::NotAScript, file_, split_.fields.front().line,
                      QStringLiteral("this does not look like a demo script: no record has a "
                                     "picture name, a font size and a bold flag in fields 1, 4 "
                                     "and 5"));
        return false;
    }
    reportEdits();
    reportLastRecord();
    int slide = 0;
    for (const auto& record : alignment_.records) {
        checkRecord(record, pictures);
        if (slideChecked)
            slideChecked(++slide);
    }
    return true;
}

// Each caption as the show puts it up, at the size it keeps from slide to slide, reported at
// the line of the field the program takes it from: its text as the show writes it, and whether
// the caption band shows all of it.
void ScriptChecker::checkCaptions(const LineList& playlist)
{
    double points = stage_layout::captionPoints;
    for (qsizetype k = 0; k < playlist.size(); ++k) {
        const SlideValues values = SlideValues::fromPlaylistLine(playlist.at(k).toString());
        points = Stage::captionPointsAfter(values.fontSize, points);
        const Field& caption =
            field(std::min(static_cast<int>(k) * recordFields + captionPlace, lastField()));
        if (const GarbledText garbled = findGarbled(values.caption); garbled.words > 0) {
            QString message = QStringLiteral("the caption shows UTF-8 text read as Windows-1252: "
                                             "%1 instead of %2")
                                  .arg(quoted(garbled.shown), quoted(garbled.meant));
            if (garbled.words > 1)
                message +=
                    QStringLiteral(", and %1 more %2 like it")
                        .arg(QString::number(garbled.words - 1),
                             garbled.words == 2 ? QStringLiteral("word") : QStringLiteral("words"));
            report_.error(Code::GarbledCaption, file_, caption.line, message);
        }
        const slide_caption::Fit fit = slide_caption::fit(values.caption, points, values.bold);
        if (fit.whole)
            continue;
        if (caption.text.size() > script_reader::maxCaptionLength)
            report_.warning(
                Code::CaptionCut, file_, caption.line,
                QStringLiteral("the caption is %1 characters long: the program keeps "
                               "its first %2 characters and cuts the other %3")
                    .arg(QString::number(caption.text.size()),
                         QString::number(script_reader::maxCaptionLength),
                         QString::number(caption.text.size() - script_reader::maxCaptionLength)));
        if (!caption.unclosedQuote) // the rest of the script: reported as such
            report_.warning(Code::CaptionOverflow, file_, caption.line,
                            overflowText(fit, points, values.bold));
    }
}

bool ScriptChecker::looksLikeScript() const
{
    const auto& records = alignment_.records;
    if (records.size() < 2)
        return true; // one record's faults are better told one by one
    return std::any_of(records.begin(), records.end(), [this](const auto& record) {
        const int name = record[picturePlace];
        const int size = record[fontPlace];
        const int bold = record[boldPlace];
        return name >= 0 && size >= 0 && bold >= 0 && hasExtension(field(name).text) &&
               isNumber(field(size).text) && isBoldWord(field(bold).text);
    });
}

void ScriptChecker::reportEdits()
{
    int offset = 0;
    const auto& edits = alignment_.edits;
    for (std::size_t k = 0; k < edits.size(); ++k) {
        const Edit& edit = edits[k];
        offset += edit.kind == Edit::Extra ? edit.count : -edit.count;
        if (k == static_cast<std::size_t>(maxShiftFindings)) {
            report_.error(Code::NotAScript, file_, field(std::min(edit.field, lastField())).line,
                          QStringLiteral("%1 more places with shifted fields follow: this does "
                                         "not look like a demo script")
                              .arg(edits.size() - k));
            return;
        }
        QString shift;
        if (offset != 0) {
            const int from = slideOf(edit.field);
            const int to = k + 1 < edits.size() ? slideOf(edits[k + 1].field) : split_.records;
            shift = from == to
                        ? QStringLiteral("slide %1 reads shifted fields").arg(from)
                        : QStringLiteral("slides %1 to %2 read shifted fields").arg(from).arg(to);
        }
        if (edit.kind == Edit::Extra)
            reportExtra(edit, shift);
        else
            reportMissing(edit, shift);
    }
}

void ScriptChecker::reportExtra(const Edit& edit, const QString& shift)
{
    const int first = edit.field;
    const int last = edit.field + edit.count - 1;
    int line = field(first).line;
    const int endLine = field(last).line;
    const bool alone = (first == 0 || field(first - 1).line != line) &&
                       (last == lastField() || field(last + 1).line != endLine);
    bool empty = true;
    for (int i = first; i <= last; ++i)
        empty = empty && field(i).text.isEmpty() && !field(i).quoted;

    QString message;
    Code code = Code::ExtraField;
    if (alone && empty && line + edit.count - 1 == endLine) {
        code = Code::EmptyLine;
        message = edit.count == 1
                      ? QStringLiteral("empty line %1 counts as a field: one field too many "
                                       "before line %2")
                            .arg(line)
                            .arg(line + 1)
                      : QStringLiteral("empty lines %1 to %2 count as fields: %3 fields too many "
                                       "before line %4")
                            .arg(line)
                            .arg(endLine)
                            .arg(edit.count)
                            .arg(endLine + 1);
    } else if (alone) {
        message = QStringLiteral("%1 before line %2: line %3 reads %4")
                      .arg(plural(edit.count, "one field too many", "fields too many"))
                      .arg(endLine + 1)
                      .arg(line)
                      .arg(quotedLine(line));
    } else {
        const ExtraComma hint = extraCommaHint(first, last);
        code = hint.code;
        line = hint.line;
        message = QStringLiteral("%1 in line %2 (%3): %4")
                      .arg(plural(edit.count, "one field too many", "fields too many"))
                      .arg(line)
                      .arg(hint.text, quotedLine(line));
        explainedLines_.insert(line);
    }
    if (!shift.isEmpty())
        message += QStringLiteral("; ") + shift;
    report_.error(code, file_, line, message);
}

// What a comma too many most likely is, and on which line it stands. Where the alignment counts
// the field too many says little when its neighbours look alike ("12,5" amid "0,0"), so a font
// size cut by a decimal comma is looked for in the whole record, and a caption cut by commas on
// the whole line.
ScriptChecker::ExtraComma ScriptChecker::extraCommaHint(int first, int last) const
{
    if (first == last) {
        int begin = first - 1;
        while (begin > 0 && placeOf(begin) != picturePlace && first - begin < 2 * recordFields)
            --begin;
        int end = first + 1;
        while (end < lastField() && placeOf(end + 1) != picturePlace &&
               end - first < 2 * recordFields)
            ++end;
        if (const int whole = decimalComma(std::max(begin, 0), std::min(end, lastField()));
            whole >= 0) {
            const QString number = field(whole).text.trimmed().toString() + u',' +
                                   field(whole + 1).text.trimmed().toString();
            return {QStringLiteral("a decimal comma? write %1, not %2")
                        .arg(QString(number).replace(u',', u'.'), number),
                    field(whole).line, Code::DecimalComma};
        }
    }
    const int line = field(first).line;
    int begin = first;
    while (begin > 0 && field(begin - 1).line == line)
        --begin;
    int end = last;
    while (end < lastField() && field(end + 1).line == field(last).line)
        ++end;
    if (commaInCaption(begin, end, last - first + 1))
        return {QStringLiteral("a comma in the caption? put the caption in double quotes"), line,
                Code::CommaInCaption};
    return {QStringLiteral("an extra comma?"), line, Code::ExtraComma};
}

// The first of two fields among `begin` to `end` that are the halves of a font size written
// with a decimal comma: whole numbers side by side on one line, read at the font size's place or
// just before the bold flag, which make a size the caption can take; -1 when there are none.
int ScriptChecker::decimalComma(int begin, int end) const
{
    const auto digits = [this](int i) {
        const QStringView text = field(i).text.trimmed();
        return !field(i).quoted && !text.isEmpty() &&
               std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    };
    for (int whole = begin; whole < end; ++whole) {
        const int fraction = whole + 1;
        if (!digits(whole) || !digits(fraction) || field(whole).line != field(fraction).line)
            continue;
        const bool atFontSize = placeOf(whole) == fontPlace || placeOf(fraction) == fontPlace ||
                                (fraction < lastField() && placeOf(fraction + 1) == boldPlace &&
                                 isBoldWord(field(fraction + 1).text));
        const QString number = field(whole).text.trimmed().toString() + u'.' +
                               field(fraction).text.trimmed().toString();
        if (atFontSize && stage_layout::labelTakes(number.toDouble()))
            return whole;
    }
    return -1;
}

// The line ends in more pieces of text than fields too many, one of them read as the caption:
// an unquoted caption that commas have cut apart.
bool ScriptChecker::commaInCaption(int begin, int end, int extra) const
{
    int pieces = 0;
    bool caption = false;
    for (int i = end; i >= begin; --i) {
        const Field& f = field(i);
        const QStringView text = f.text.trimmed();
        if (f.quoted || text.isEmpty() || isNumber(text) || isBoldWord(text) ||
            hasPictureExtension(text))
            break;
        ++pieces;
        caption = caption || placeOf(i) == captionPlace;
    }
    return caption && pieces > extra;
}

void ScriptChecker::reportMissing(const Edit& edit, const QString& shift)
{
    const int before = edit.field - 1; // the field before the gap, or -1
    const int after = edit.field;      // the field after the gap
    const int firstPlace = edit.place;
    const int lastPlace = (edit.place + edit.count - 1) % recordFields;
    const int placeBefore = (firstPlace + recordFields - 1) % recordFields;
    const int placeAfter = (lastPlace + 1) % recordFields;

    // The line the gap is on: the line of a neighbour that belongs on the same line.
    int line = 0;
    if (layout_ == Layout::Free) {
        if (before >= 0)
            line = field(before).line;
        else
            line = field(after).line;
    } else {
        auto lineOfPlace = [this](int place) {
            return layout_ == Layout::FiveLines ? placeLine(place) : 0;
        };
        if (before >= 0 && lineOfPlace(placeBefore) == lineOfPlace(firstPlace) &&
            !placeStartsLine(firstPlace, layout_))
            line = field(before).line;
        else if (lineOfPlace(placeAfter) == lineOfPlace(lastPlace) &&
                 !placeStartsLine(placeAfter, layout_))
            line = field(after).line;
    }

    QString message;
    Code code = Code::MissingComma;
    if (line > 0) {
        message =
            QStringLiteral("%1 in line %2: %3")
                .arg(plural(edit.count, "a comma seems to be missing", "commas seem to be missing"))
                .arg(line)
                .arg(quotedLine(line));
        explainedLines_.insert(line);
    } else {
        code = Code::MissingField;
        line = field(after).line;
        QStringList places;
        for (int k = 0; k < edit.count; ++k)
            places << QString::fromLatin1(placeNames[(firstPlace + k) % recordFields]);
        message =
            QStringLiteral("%1 before line %2: %3")
                .arg(plural(edit.count, "a field seems to be missing", "fields seem to be missing"))
                .arg(line)
                .arg(places.join(QStringLiteral(", ")));
    }
    if (!shift.isEmpty())
        message += QStringLiteral("; ") + shift;
    report_.error(code, file_, line, message);
}

void ScriptChecker::reportLastRecord()
{
    if (split_.cutOff)
        return;
    int net = 0;
    for (const Edit& edit : alignment_.edits)
        net += edit.kind == Edit::Extra ? edit.count : -edit.count;

    QStringList missing;
    for (int i = alignment_.missingAtEnd; i > 0; --i)
        missing << QString::fromLatin1(placeNames[recordFields - i]);

    if (split_.lastPresent < recordFields) {
        QString message = QStringLiteral("the last record (slide %1) has only %2 of %3 fields")
                              .arg(split_.records)
                              .arg(split_.lastPresent)
                              .arg(recordFields);
        if (!missing.isEmpty())
            message += QStringLiteral("; missing: ") + missing.join(QStringLiteral(", "));
        else if (net != 0)
            message += QStringLiteral(", a consequence of the shifted fields reported above");
        report_.error(Code::IncompleteRecord, file_, split_.lastLine, message);
    } else if (!missing.isEmpty()) {
        report_.error(Code::IncompleteRecord, file_, split_.lastLine,
                      QStringLiteral("the last record seems to lack its %1")
                          .arg(missing.join(QStringLiteral(", "))));
    }
}

void ScriptChecker::checkRecord(const std::array<int, recordFields>& record,
                                PictureChecker& pictures)
{
    // A picture name on a line with shifted fields is still looked for, if it looks like one.
    if (const int i = record[picturePlace];
        i >= 0 && (!explained(i) || hasExtension(field(i).text))) {
        const Field& name = field(i);
        if (!name.text.trimmed().isEmpty() && !hasExtension(name.text))
            report_.error(
                Code::PictureWithoutExtension, file_, name.line,
                QStringLiteral("picture name %1 has no extension").arg(quoted(name.text)));
        if (name.text.size() > longestQuote) {
            // The program reads its first 15 characters only; the rest is quoted cut, and no
            // file is looked for under it.
            report_.error(Code::LongPictureName, file_, name.line,
                          QStringLiteral("picture name %1 is longer than 15 characters: the "
                                         "program cuts it to %2")
                              .arg(quoted(name.text), quoted(programPictureName(name.text))));
        } else {
            pictures.checkUse(file_, name.line, name.text.toString(), report_);
        }
    }
    if (const int i = record[fontPlace]; i >= 0 && !explained(i) && !isNumber(field(i).text)) {
        const Field& size = field(i);
        const double read = programFontSize(size.text);
        if (read > 0)
            report_.warning(Code::FontSizeNotPlain, file_, size.line,
                            QStringLiteral("font size %1 is not a plain number: the program "
                                           "reads %2")
                                .arg(quoted(size.text), QString::number(read)));
        else
            report_.error(Code::FontSizeNotNumber, file_, size.line,
                          QStringLiteral("font size %1 is no number: the caption keeps the size "
                                         "of the slide before")
                              .arg(quoted(size.text)));
    }
    if (const int i = record[boldPlace]; i >= 0 && !explained(i) && !isBoldWord(field(i).text)) {
        const Field& bold = field(i);
        report_.error(Code::BoldFlag, file_, bold.line,
                      QStringLiteral("bold flag %1 is neither \"wahr\" nor \"falsch\": the "
                                     "caption is shown %2")
                          .arg(quoted(bold.text), programBold(bold.text)
                                                      ? QStringLiteral("bold")
                                                      : QStringLiteral("not bold")));
    }
}

} // namespace

ScriptOutcome checkScript(const QString& file, const QByteArray& bytes, PictureChecker& pictures,
                          Report& report, const std::function<void(int slide)>& slideChecked,
                          const QString& fixEncodingCommand)
{
    const std::size_t firstFinding = report.findings.size();
    // The script's text is held once, here; the checker's fields are views into it.
    const QString text = script_reader::decodeWindows1252(bytes);
    // A byte order mark is reported on its own; the fields are read as they were meant.
    const qsizetype mark = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    ScriptChecker checker(file, QStringView(text).sliced(mark), report, fixEncodingCommand);
    const bool readable = checker.checkEncoding(bytes);

    ScriptOutcome outcome;
    const script_reader::Parsed program = script_reader::parse(text);
    outcome.slides = static_cast<int>(program.lines.size());
    if (readable && outcome.slides == 0)
        report.error(Code::EmptyScript, file, 0,
                     QStringLiteral("the script is empty: its module has no slides"));
    else if (readable && checker.checkFields(pictures, slideChecked))
        checker.checkCaptions(program.lines);

    std::stable_sort(report.findings.begin() + static_cast<std::ptrdiff_t>(firstFinding),
                     report.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return outcome;
}

} // namespace dmo_check
