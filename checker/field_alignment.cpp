/*
 * Lines up a script's fields with the cyclic ten places of a record by dynamic programming, as an
 * edit distance with weighted matches. detectLayout guesses from the number of fields each line
 * holds whether line starts tell places apart. align sorts each field into Kinds, fills a table of
 * least costs with the step that reached each cell, picks the cheapest place to end on, walks the
 * steps back and replays them forward into records and merged edits. matchCost and the constants
 * set every price.
 */
#include "checker/field_alignment.h"

#include "checker/field_kinds.h"

#include <QHash>

#include <cstdint>
#include <limits>

namespace dmo_check {

namespace {

constexpr int editCost = 6;   // a field missing or one too many
// Three missing fields in one gap cost 6 + 5 + 5 = 16, less than two separate gaps of one and two
// (6 + 6 + 5 = 17).
constexpr int gapGrows = 5;   // one more field missing in the same gap: one gap, not two
constexpr int emptyExtra = 4; // an empty field too many: an empty line, two commas in a row
constexpr int wrongKind = 4;  // a field that is not what its place needs
constexpr int strayKind = 2;  // a bold flag or a picture name away from its place
constexpr int layoutCost = 2; // a field that starts a line where its place does not, or not
// Half the largest int, so that adding a cost to an unreached cell cannot overflow.
constexpr int unreachable = std::numeric_limits<int>::max() / 2;

// Start marks a cell no step reached; only the cell for no fields read and place 0 next keeps it
// among the reachable ones, so the walk back stops there.
enum Step : std::uint8_t { Start, Match, Extra, Missing };

struct Kinds {
    bool name = false;
    bool pictureName = false;
    bool number = false;
    bool bold = false;
    bool startsLine = false;
    bool empty = false;
};

// "bild.jpg" in place 4 is no bold flag (4) and a picture name away from place 0 (2): 6, as much
// as treating it as one field too many.
int matchCost(const Kinds& k, int place, Layout layout)
{
    int cost = 0;
    if ((place == picturePlace && !k.name) || (place == fontPlace && !k.number) ||
        (place == boldPlace && !k.bold))
        cost += wrongKind;
    if (place != boldPlace && k.bold)
        cost += strayKind;
    if (place != picturePlace && k.pictureName)
        cost += strayKind;
    if (layout != Layout::Free && k.startsLine != placeStartsLine(place, layout))
        cost += layoutCost;
    return cost;
}

// Cyclic: previous(0) is 9, previous(3) is 2.
int previous(int place)
{
    return (place + recordFields - 1) % recordFields;
}

} // namespace

// No fields give Free. FiveLines is tried first and needs at least one line of four fields and 80%
// of lines with 1, 2 or 4; OneLine needs 80% of lines with ten: 8 such lines of 10 give 8 >= 8.
Layout detectLayout(const std::vector<Field>& fields)
{
    QHash<int, int> perLine;
    for (const Field& f : fields)
        ++perLine[f.line];
    if (perLine.isEmpty())
        return Layout::Free;
    int fiveLineCounts = 0;
    int fours = 0;
    int tens = 0;
    for (int count : std::as_const(perLine)) {
        fiveLineCounts += count == 1 || count == 2 || count == 4;
        fours += count == 4;
        tens += count == recordFields;
    }
    const auto lines = static_cast<double>(perLine.size());
    if (fours > 0 && fiveLineCounts >= 0.8 * lines)
        return Layout::FiveLines;
    if (tens >= 0.8 * lines)
        return Layout::OneLine;
    return Layout::Free;
}

bool placeStartsLine(int place, Layout layout)
{
    switch (layout) {
    case Layout::FiveLines:
        // Starting lines at places 0, 1, 3, 7 and 9 gives lines of 1, 2, 4, 2 and 1 fields, as
        // placeLine's table has them.
        return place == 0 || place == 1 || place == 3 || place == 7 || place == 9;
    case Layout::OneLine:
        return place == 0;
    case Layout::Free:
        break;
    }
    return false;
}

int placeLine(int place)
{
    // Indexed without a check; place must be 0 to 9.
    static constexpr int lines[recordFields] = {0, 1, 1, 2, 2, 2, 2, 3, 3, 4};
    return lines[place];
}

Alignment align(const std::vector<Field>& fields, Layout layout)
{
    const auto n = fields.size();
    std::vector<Kinds> kinds(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Field& f = fields[i];
        // A name is any text with an extension; only an unquoted empty text counts as empty.
        kinds[i] = {hasExtension(f.text), hasPictureExtension(f.text),
                    isNumber(f.text),     isBoldWord(f.text),
                    f.startsLine,         f.text.isEmpty() && !f.quoted};
    }

    // cost[i * 10 + p]: the least cost of reading the first i fields so that place p comes next.
    std::vector<int> cost((n + 1) * recordFields, unreachable);
    std::vector<Step> step((n + 1) * recordFields, Start);
    auto at = [](std::size_t i, int place) {
        return i * recordFields + static_cast<std::size_t>(place);
    };
    // A Missing step goes from place previous(p) to p in the same row, reading no field; from the
    // start it reaches place 1 at 6 and place 9 at 6 + 8 × 5 = 46.
    auto relaxMissing = [&](std::size_t i) {
        // Twice round: a chain of missing fields may run past the end of a record.
        for (int round = 0; round < 2; ++round)
            for (int p = 0; p < recordFields; ++p) {
                const int from = previous(p);
                const int via =
                    cost[at(i, from)] + (step[at(i, from)] == Missing ? gapGrows : editCost);
                if (via < cost[at(i, p)]) {
                    cost[at(i, p)] = via;
                    step[at(i, p)] = Missing;
                }
            }
    };

    cost[at(0, 0)] = 0;
    relaxMissing(0);
    for (std::size_t i = 1; i <= n; ++i) {
        for (int p = 0; p < recordFields; ++p) {
            // Match: field i-1 fills previous(p), so p comes next; Extra: field i-1 is dropped and
            // p still comes next. A tie goes to Match.
            const int match =
                cost[at(i - 1, previous(p))] + matchCost(kinds[i - 1], previous(p), layout);
            const int extra = cost[at(i - 1, p)] + (kinds[i - 1].empty ? emptyExtra : editCost);
            if (match <= extra) {
                cost[at(i, p)] = match;
                step[at(i, p)] = Match;
            } else {
                cost[at(i, p)] = extra;
                step[at(i, p)] = Extra;
            }
        }
        relaxMissing(i);
    }

    // The last record may end early; its missing places cost as missing fields do.
    int end = 0;
    int best = unreachable;
    // Ending on p leaves places p to 9 missing at editCost each: p = 7 adds 3 × 6 = 18, p = 0 adds
    // nothing. A strict less-than keeps the first in this order, so a tie never moves to 0.
    for (int p : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) {
        const int total = cost[at(n, p)] + editCost * ((recordFields - p) % recordFields);
        if (total < best) {
            best = total;
            end = p;
        }
    }

    // Back from the end to the start, then forward again.
    struct Taken {
        Step step;
        std::size_t column;
        int place;
    };
    std::vector<Taken> path;
    std::size_t i = n;
    int p = end;
    // A Match reads field i-1 into place previous(p); an Extra reads a field into no place; a
    // Missing reads none and skips place previous(p).
    while (step[at(i, p)] != Start) {
        const Step s = step[at(i, p)];
        switch (s) {
        case Match:
            path.push_back({s, i, previous(p)});
            --i;
            p = previous(p);
            break;
        case Extra:
            path.push_back({s, i, p});
            --i;
            break;
        case Missing:
            path.push_back({s, i, previous(p)});
            p = previous(p);
            break;
        case Start:
            break;
        }
    }

    Alignment result;
    result.missingAtEnd = (recordFields - end) % recordFields;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        const Taken& t = *it;
        if (t.step == Extra) {
            // Consecutive extra fields join one edit: fields 5 and 6 give one edit at 5 with count
            // 2.
            const int field = static_cast<int>(t.column) - 1;
            Edit* last = result.edits.empty() ? nullptr : &result.edits.back();
            if (last && last->kind == Edit::Extra && last->field + last->count == field)
                ++last->count;
            else
                result.edits.push_back({Edit::Extra, field, 1, 0});
            continue;
        }
        // Gaps after the last field are counted at the end and not as edits.
        if (t.step == Missing && t.column == n) {
            ++result.missingAtEnd;
            continue;
        }
        // A new record starts with place 0, whether filled or missing, and with the first step
        // that fills or misses a place when the fields begin in mid-record.
        if (t.place == 0 || result.records.empty()) {
            std::array<int, recordFields> empty;
            empty.fill(-1);
            result.records.push_back(empty);
        }
        if (t.step == Match) {
            result.records.back()[static_cast<std::size_t>(t.place)] =
                static_cast<int>(t.column) - 1;
            continue;
        }
        // The index of the field after the gap; gaps at the same field join, keeping the place of
        // the first missing field.
        const int field = static_cast<int>(t.column);
        Edit* last = result.edits.empty() ? nullptr : &result.edits.back();
        if (last && last->kind == Edit::Missing && last->field == field)
            ++last->count;
        else
            result.edits.push_back({Edit::Missing, field, 1, t.place});
    }
    return result;
}

} // namespace dmo_check
