/*
 * Maps menu commands to the functions that solve them; the two annuity commands share
 * ComputeAnnuity.
 */
#include "calc/computations.h"

#include "calc/annuity/annuity.h"
#include "calc/interest/bank_discount.h"
#include "calc/interest/compound.h"
#include "calc/interest/simple.h"
#include "resources/menu.h"

namespace {

// clang-format off
constexpr ComputationEntry kTable[] = {
    // command               computation
    {kCmdSimpleInterest,   ComputeSimpleInterest},
    {kCmdCompoundInterest, ComputeCompoundInterest},
    {kCmdAnnuityDue,       ComputeAnnuity},
    {kCmdOrdinaryAnnuity,  ComputeAnnuity},
    {kCmdBankDiscount,     ComputeBankDiscount},
};
// clang-format on

} // namespace

// The span takes its length from kTable, so a new row needs no count changed here.
extern const std::span<const ComputationEntry> kComputations = kTable;
