#include "calc/computations.h"

#include "calc/interest/compound.h"
#include "resources/menu.h"

namespace {

constexpr ComputationEntry kTable[] = {
    // command               computation
    {kCmdCompoundInterest, ComputeCompoundInterest},
};

} // namespace

extern const std::span<const ComputationEntry> kComputations = kTable;
