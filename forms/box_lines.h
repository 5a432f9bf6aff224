// The lines of a multi-line box's text, for every reader of a box: the
// calculators that parse one, the saved calculations that keep one, and the
// readout that lists one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The text as WM_GETTEXT gives a multi-line box's: lines parted by "\r\n".
// Every line is kept, blank ones too; an empty text is one empty line, and a
// text that ends in "\r\n" ends in an empty line, as the box shows it (so
// the lines join back into the same text). A lone "\r" or "\n" stays inside
// its line.
std::vector<std::string> BoxLines(std::string_view text);

// The words of a box line that pairs a first word (a date, a payment number)
// with an amount, parted by spaces. A third word, if any, ends the reading
// with `more` set; a word that is missing is empty.
struct BoxLineWords {
    std::string_view first;
    std::string_view amount;
    bool more = false;
};
BoxLineWords WordsOfBoxLine(std::string_view line);
