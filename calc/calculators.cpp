#include "calc/calculators.h"

#include "calc/annuity/annuity.h"
#include "calc/annuity/loan.h"
#include "calc/interest/bank_discount.h"
#include "calc/interest/certificate_of_deposit.h"
#include "calc/interest/compound.h"
#include "calc/interest/simple.h"
#include "calc/investment/bond.h"
#include "calc/investment/cash_flow.h"
#include "resources/menu.h"

namespace {

// The help topic of a calculator has its command's number as its context.
// clang-format off
constexpr CalculatorEntry kTable[] = {
    // command                   template    procedure  computation                  help context
    {kCmdSimpleInterest,       "Simple",   SMPPROC,   ComputeSimpleInterest,       kCmdSimpleInterest},
    {kCmdBankDiscount,         "Bkd",      BKDPROC,   ComputeBankDiscount,         kCmdBankDiscount},
    {kCmdCompoundInterest,     "Compound", CICPROC,   ComputeCompoundInterest,     kCmdCompoundInterest},
    {kCmdAnnuityDue,           "Annuity",  ANUPROC,   ComputeAnnuity,              kCmdAnnuityDue}, // the creation parameter is the command
    {kCmdOrdinaryAnnuity,      "Annuity",  ANUPROC,   ComputeAnnuity,              kCmdOrdinaryAnnuity},
    {kCmdCorporateBond,        "Bond",     BNDPROC,   ComputeBond,                 kCmdCorporateBond}, // the creation parameter is the command
    {kCmdTreasuryBond,         "Bond",     BNDPROC,   ComputeBond,                 kCmdTreasuryBond},
    {kCmdCertificateOfDeposit, "CofD",     CDPROC,    ComputeCertificateOfDeposit, kCmdCertificateOfDeposit}, // the selector is the CD type
    {kCmdCashFlow,             "CF",       CFPROC,    ComputeCashFlow,             kCmdCashFlow},
    {kCmdLoanAmortization,     "AMORT",    AMTPROC,   ComputeLoanPayment,          kCmdLoanAmortization}, // kept in AmortDialog while open
};
// clang-format on

constexpr bool HelpContextsAreCommands() {
    for (const CalculatorEntry& calculator : kTable) {
        if (calculator.helpContext != static_cast<DWORD>(calculator.command)) {
            return false;
        }
    }
    return true;
}
static_assert(HelpContextsAreCommands());

} // namespace

extern const CalculatorTable kCalculators = kTable;
