// Every calculator the Calculations menu opens, in one table: its row
// (calc/calculator_rows.h: its command, its dialog template, its help topic and
// the rest of its description) with its dialog procedure and its computation.
// The shell opens dialogs from it and hands it to the form engine at start; a
// command whose calculator is not built yet has a row that says so, and opens
// nothing.
#pragma once

#include "forms/forms.h"

extern const CalculatorTable kCalculators;
