// Every calculator the Calculations menu opens, in one table: its command, its
// dialog template and procedure, its computation and its help topic. The shell
// opens dialogs from it and hands it to the form engine at start; a command
// whose calculator is not built yet has a row that says so, and opens nothing.
#pragma once

#include "forms/forms.h"

extern const CalculatorTable kCalculators;
