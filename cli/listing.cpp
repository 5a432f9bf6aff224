// --list: the calculators by their keys, and one calculator's fields.

#include "calc/calculators.h"
#include "cli/readout_forms.h"
#include "cli/session.h"
#include "cli/tool.h"
#include "platform/kernel/text_encoding.h"
#include "state/app_state.h"

namespace {

std::string Joined(const std::vector<std::string>& options) {
    std::string text;
    for (const std::string& option : options) {
        // The separator goes in only once text holds something: "a" and "b" give "a, b", and an
        // empty list gives an empty string.
        text += (text.empty() ? "" : ", ") + option;
    }
    return text;
}

// The title a user sees: the caption of the calculator's dialog as it opens.
std::string TitleOf(OffScreenSession& session, const CalculatorEntry& calculator) {
    const HWND dialog = session.Open(calculator);
    char caption[128] = "";
    GetWindowText(dialog, caption, sizeof caption);
    // Dismisses the dialog as its Cancel button would, since the same session goes on to open the
    // next calculator.
    if (dialog) {
        SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    }
    // What opening the dialog raised is taken and dropped, as a list of titles has no place for
    // it.
    session.TakeMessages();
    return Utf8FromLatin1(caption);
}

// The part of a line that follows the key. The tab inside it parts the role from the kind, so a
// Number item makes three columns: key, input, number.
std::string KindOf(const SavedItem& item) {
    switch (item.kind) {
    case SavedKind::Unknown: return "input\tthe field worked out: " + Joined(item.options);
    case SavedKind::Choice:
    case SavedKind::List: return "input\tone of: " + Joined(item.options);
    case SavedKind::Lines: return "input\tlines";
    case SavedKind::Date: return "input\tdate";
    case SavedKind::Text: return "input\ttext";
    case SavedKind::Number: return "input\tnumber";
    }
    return "input";
}

} // namespace

int RunList(const ToolOptions& options) {
    // Titles are read from opened dialogs, so this branch needs a session; the branch for a single
    // key reads only the layout and opens none.
    if (options.calculatorKey.empty()) {
        OffScreenSession session;
        std::string out;
        for (const CalculatorEntry& calculator : kCalculators) {
            if (IsBuilt(calculator) && calculator.key) {
                out += std::string(calculator.key) + "\t" + TitleOf(session, calculator) + "\n";
            }
        }
        WriteOut(out);
        return kToolSucceeded;
    }
    for (const CalculatorEntry& calculator : kCalculators) {
        // The null test has to stand before the comparison, because comparing a std::string with a
        // null pointer is undefined.
        if (!IsBuilt(calculator) || !calculator.key || options.calculatorKey != calculator.key) {
            continue;
        }
        const CalculationLayout layout = LayoutOf(calculator);
        std::string out;
        for (const SavedItem& item : layout.items) {
            // Converted after KindOf has joined the choices, so their text turns into UTF-8 along
            // with the key.
            out += Utf8FromLatin1(item.key) + "\t" + Utf8FromLatin1(KindOf(item)) + "\n";
        }
        for (const FieldName& result : ResultFields(layout)) {
            out += std::string(result.key) + "\tresult\n";
        }
        WriteOut(out);
        return kToolSucceeded;
    }
    // Reached for a key that matches nothing, and also for an entry that IsBuilt turns down.
    SayError("there is no calculator \"" + options.calculatorKey + "\" (coinwise --list names them)");
    return kToolUsageOrFile;
}
