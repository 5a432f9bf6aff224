// What a calculator shows, as the command line writes it: the readout's rows
// under the calculator's stable field keys, and the forms of --calculate.
#pragma once

#include "files/calculation_file.h"
#include "platform/core/user.h"
#include "readout/readout.h"

#include <string>
#include <vector>

// The stable key of a readout row: its control's field name in the
// registry, or its radio group's; for a row the registry names nothing
// for, its label in lower case with hyphens ("Interest ($):" is "interest").
std::string RowKey(const CalculationLayout& layout, const ReadoutRow& row);

// The calculator's results: each field name the registry gives that no
// saved calculation holds (static texts), in the registry's order.
std::vector<FieldName> ResultFields(const CalculationLayout& layout);

// The row's value as one text: a box's lines one a line.
std::string RowText(const ReadoutRow& row);

// The label<TAB>value lines of Copy Results, each ended by LF, in UTF-8.
std::string TextForm(const Readout& readout);
// The CSV of Export, in UTF-8.
std::string CsvForm(const Readout& readout);
// A JSON object of the readout's rows by key, then each saved key the
// readout has not shown by the dialog's text, then "messages": the boxes'
// texts. UTF-8.
std::string JsonForm(const Readout& readout, const CalculationLayout& layout, const SavedCalculation& shown,
                     const std::vector<HeadlessMessage>& messages);
