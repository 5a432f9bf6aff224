// Which computation each calculator's command runs.
#pragma once

#include "forms/forms.h"

extern const std::span<const ComputationEntry> kComputations;
