/*
 * Both functions walk the text by index, but BoxLines copies each line into its own string while
 * WordsOfBoxLine returns views into the caller's characters, which must outlive them.
 */
#include "forms/box_lines.h"

std::vector<std::string> BoxLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string_view::npos; start = end + 2) {
        lines.emplace_back(text.substr(start, end - start));
    }
    // After a final "\r\n", start equals the text's size, which substr accepts, giving an empty
    // string.
    lines.emplace_back(text.substr(start));
    return lines;
}

BoxLineWords WordsOfBoxLine(std::string_view line) {
    BoxLineWords words;
    std::string_view* slots[] = {&words.first, &words.amount};
    std::size_t at = 0;
    for (int k = 0;; ++k) {
        at = line.find_first_not_of(' ', at);
        if (at == std::string_view::npos) {
            return words;
        }
        const std::size_t end = line.find(' ', at);
        // Tested before slots is indexed, as it has two entries: "5 100 x" stops here at k = 2.
        if (k >= 2) {
            words.more = true;
            return words;
        }
        *slots[k] = line.substr(at, end == std::string_view::npos ? end : end - at);
        if (end == std::string_view::npos) {
            return words;
        }
        at = end;
    }
}
