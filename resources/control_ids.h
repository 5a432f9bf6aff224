// Inside and beside resources/: what the control ids of every calculator
// dialog share. Each dialog's ids are declared once, in its own header beside
// its template (compound_ids.h, dated_ids.h, ...), and the template, the
// calculator, printing, tests and benchmarks all use those names.
#pragma once

#include <cstdint>

// The label of entry field N is N + 200, and the radio button that makes
// field N the unknown is N + 10; the form engine finds both by these rules.
constexpr int LabelOf(int field) {
    return field + 200;
}
constexpr int UnknownButtonOf(int field) {
    return field + 10;
}

// A stable lower-case key for one field or choice of a calculator, unique
// within it, by which saved calculations name their values. A choice (a group
// of radio buttons, a list) is named by its first control. An entry field that
// no row of the calculator's field table describes (the loan's name) gives its
// text limit here, so that a saved text is held to it without the dialog.
// A result (a static text) has a key too, by which the command line names
// it; saved calculations keep no results.
struct FieldName {
    std::int16_t id;
    const char* key;
    std::int16_t textLimit = 0;
};
