/*
 * Writes a calculator's readout as plain text, CSV or JSON, converting Latin-1 to UTF-8 on the
 * way. Text and CSV share the table CalculatorResults builds and convert it whole; JSON goes row
 * by row, converting each value before it is escaped. RowKey names the JSON members, trying saved
 * items first, then the registry's field names, and the label last, since a reworded label would
 * change the key.
 */
#include "cli/readout_forms.h"

#include "export/results.h"
#include "platform/kernel/text_encoding.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

// Each run of characters other than letters and digits becomes one hyphen, but not at the start:
// "Total Paid:" builds "total-paid-", and the trim leaves "total-paid". With nothing usable before
// a parenthesis, the row's id makes the key, as "item-12".
std::string KeyOfLabel(const ReadoutRow& row) {
    std::string key;
    for (const char c : ItemName(row)) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            key += c;
        } else if (c >= 'A' && c <= 'Z') {
            key += static_cast<char>(c - 'A' + 'a');
        } else if (c == '(') {
            break; // the unit: "Interest ($)" is "interest"
        } else if (!key.empty() && key.back() != '-') {
            key += '-';
        }
    }
    while (!key.empty() && key.back() == '-') {
        key.pop_back();
    }
    return key.empty() ? "item-" + std::to_string(row.id) : key;
}

std::string JsonString(std::string_view utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // Bytes from 0x80 up are parts of UTF-8 sequences and pass unchanged; tested as a
            // signed char they would count as below 0x20. An escape takes six characters and a
            // terminator, so eight are enough.
            if (u < 0x20 || u == 0x7F) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string JsonLines(const std::vector<std::string>& latin1Lines) {
    std::string out = "[";
    for (std::size_t k = 0; k < latin1Lines.size(); ++k) {
        out += (k ? ", " : "") + JsonString(Utf8FromLatin1(latin1Lines[k]));
    }
    return out + "]";
}

std::string WithLineFeeds(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        // Only a CR directly before an LF is dropped: "a\r\nb" becomes "a\nb", while a lone CR
        // stays.
        if (!(text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n')) {
            out += text[k];
        }
    }
    return out;
}

} // namespace

std::string RowKey(const CalculationLayout& layout, const ReadoutRow& row) {
    for (const SavedItem& item : layout.items) {
        // A radio group is one saved item with several button ids, so a row for any of its buttons
        // gets the group's key.
        if (item.kind != SavedKind::Unknown &&
            (item.id == row.id ||
             std::find(item.buttons.begin(), item.buttons.end(), row.id) != item.buttons.end())) {
            return item.key;
        }
    }
    for (const FieldName& name : layout.calculator->fieldNames) {
        if (name.id == row.id) {
            return name.key;
        }
    }
    return KeyOfLabel(row);
}

std::vector<FieldName> ResultFields(const CalculationLayout& layout) {
    std::vector<FieldName> results;
    for (const FieldName& name : layout.calculator->fieldNames) {
        const bool saved = std::any_of(layout.items.begin(), layout.items.end(),
                                       [&name](const SavedItem& item) { return item.key == name.key; });
        if (!saved) {
            results.push_back(name);
        }
    }
    return results;
}

std::string RowText(const ReadoutRow& row) {
    if (!row.table) {
        return row.value;
    }
    std::string text;
    for (const ReadoutLine& line : row.table->lines) {
        text += (text.empty() ? "" : "\n") + line.text;
    }
    return text;
}

std::string TextForm(const Readout& readout) {
    // The clipboard's lines end as the desktop's do, with LF alone.
    return WithLineFeeds(Utf8FromLatin1(TabText(CalculatorResults(readout, ItemHeading::Without))));
}

std::string CsvForm(const Readout& readout) {
    return Utf8FromLatin1(CsvText(CalculatorResults(readout, ItemHeading::With)));
}

std::string JsonForm(const Readout& readout, const CalculationLayout& layout, const SavedCalculation& shown,
                     const std::vector<HeadlessMessage>& messages) {
    std::string out = "{\n";
    std::set<std::string> written;
    const auto add = [&out, &written](const std::string& key, const std::string& json) {
        // The first value added under a key wins, so the readout's text stands over a saved one.
        // The trailing comma is valid because "messages" follows every member.
        if (written.insert(key).second) {
            out += "  " + JsonString(key) + ": " + json + ",\n";
        }
    };
    // A row with neither a table nor a shown label is passed over without claiming its key, so the
    // loop over saved items can still write it.
    for (const ReadoutRow& row : readout.rows) {
        if (row.table) {
            std::vector<std::string> lines;
            for (const ReadoutLine& line : row.table->lines) {
                lines.push_back(line.text);
            }
            add(RowKey(layout, row), JsonLines(lines));
        } else if (row.labelState == LabelState::Shown) {
            add(RowKey(layout, row), JsonString(Utf8FromLatin1(row.value)));
        }
    }
    for (const SavedItem& item : layout.items) {
        // Lines are held apart from the value map; another item without a value there is left out,
        // not written empty.
        if (item.kind == SavedKind::Lines) {
            add(item.key, JsonLines(shown.lines));
        } else if (const auto value = shown.values.find(item.key); value != shown.values.end()) {
            add(item.key, JsonString(Utf8FromLatin1(value->second)));
        }
    }
    std::vector<std::string> texts;
    for (const HeadlessMessage& message : messages) {
        texts.push_back(message.text);
    }
    return out + "  \"messages\": " + JsonLines(texts) + "\n}\n";
}
