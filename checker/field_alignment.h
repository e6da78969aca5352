#pragma once

#include "checker/script_fields.h"

#include <array>
#include <vector>

// Where a script's fields line up with the ten places of a record, allowing for fields that are
// missing (two fields run together where a comma is missing) or one too many (an extra comma,
// an empty line). The lining-up that explains the fields at the least cost wins: a field that
// does not look like its place costs, a missing or extra field costs more, so one bad value is
// reported as a bad value and a shift as a shift.
namespace dmo_check {

inline constexpr int recordFields = 10;

// Fields of a record by place (0-based): 0 picture name, 3 font size, 4 bold flag, 9 caption.
inline constexpr int picturePlace = 0;
inline constexpr int fontPlace = 3;
inline constexpr int boldPlace = 4;
inline constexpr int captionPlace = 9;

// How the records are laid out in lines: five lines of 1, 2, 4, 2 and 1 fields, or one line
// each; the line structure then also tells where a field belongs.
enum class Layout { Free, FiveLines, OneLine };

Layout detectLayout(const std::vector<Field>& fields);

// The place of the first field on each line of a record in `layout`.
bool placeStartsLine(int place, Layout layout);

// Lines of a record in the five-line layout: the line (0 to 4) on which a place stands.
int placeLine(int place);

struct Edit {
    enum Kind { Missing, Extra } kind = Missing;
    int field = 0; // Extra: the first extra field; Missing: the field after the gap (or the count)
    int count = 1; // fields missing or too many, one after the other
    int place = 0; // Missing: the place of the first missing field
};

struct Alignment {
    std::vector<std::array<int, recordFields>> records; // field index by place; -1 when missing
    std::vector<Edit> edits;                            // in field order
    int missingAtEnd = 0;                               // places left empty after the last field
};

Alignment align(const std::vector<Field>& fields, Layout layout);

} // namespace dmo_check
