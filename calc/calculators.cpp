#include "calc/calculators.h"

#include "calc/calculator_rows.h"

#include <array>
#include <cstddef>

namespace {

// What a calculator runs: its dialog procedure and its computation.
struct CalculatorCode {
    int command;
    DLGPROC procedure;
    Computation compute;
};

// clang-format off
constexpr CalculatorCode kCode[] = {
    // command                   procedure  computation
    {kCmdSimpleInterest,       SMPPROC,   ComputeSimpleInterest},
    {kCmdBankDiscount,         BKDPROC,   ComputeBankDiscount},
    {kCmdCompoundInterest,     CICPROC,   ComputeCompoundInterest},
    {kCmdAnnuityDue,           ANUPROC,   ComputeAnnuity},              // the creation parameter is the command
    {kCmdOrdinaryAnnuity,      ANUPROC,   ComputeAnnuity},
    {kCmdCorporateBond,        BNDPROC,   ComputeBond},                 // the creation parameter is the command
    {kCmdTreasuryBond,         BNDPROC,   ComputeBond},
    {kCmdCertificateOfDeposit, CDPROC,    ComputeCertificateOfDeposit}, // the selector is the CD type
    {kCmdCashFlow,             CFPROC,    ComputeCashFlow},
    {kCmdLoanAmortization,     AMTPROC,   ComputeLoanPayment},          // kept in AmortDialog while open
    {kCmdLoanExtraPayments,    LXPPROC,   ComputeLoanPayment},          // the loan's payment; kept in AmortDialog too
    {kCmdCompareLoans,         CMPPROC,   ComputeLoanPayment},          // each loan's payment
    {kCmdDatedCashFlows,       DTFPROC,   ComputeDatedCashFlow},
    {kCmdDepreciation,         DEPPROC,   ComputeDepreciation},         // kept in AmortDialog too
    {kCmdRateConversion,       RATEPROC,  ComputeRateConversion},
};
// clang-format on

constexpr std::size_t kRowCount = std::size(CalculatorRows::kRows);

// The rows of the registry, each with the code of its command. A row whose
// command has no code keeps its procedure and computation empty.
constexpr std::array<CalculatorEntry, kRowCount> WithCode() {
    std::array<CalculatorEntry, kRowCount> table{};
    for (std::size_t row = 0; row < kRowCount; ++row) {
        table[row] = CalculatorRows::kRows[row];
        for (const CalculatorCode& code : kCode) {
            if (code.command == table[row].command) {
                table[row].procedure = code.procedure;
                table[row].compute = code.compute;
            }
        }
    }
    return table;
}
constexpr std::array<CalculatorEntry, kRowCount> kTable = WithCode();

// Each command's code is given once, for a command the rows hold, and every
// row that names its template has its procedure and its computation.
constexpr bool EachCodeHasItsRow() {
    for (const CalculatorCode& code : kCode) {
        int rows = 0;
        for (const CalculatorEntry& calculator : kTable) {
            rows += calculator.command == code.command ? 1 : 0;
        }
        int codes = 0;
        for (const CalculatorCode& other : kCode) {
            codes += other.command == code.command ? 1 : 0;
        }
        if (rows != 1 || codes != 1) {
            return false;
        }
    }
    return true;
}
static_assert(EachCodeHasItsRow());
// Told by the commands alone: a sanitized build cannot compare a function's
// address in a constant expression, and every code row names its functions.
constexpr bool EachBuiltRowHasItsCode() {
    for (const CalculatorEntry& calculator : kTable) {
        bool coded = false;
        for (const CalculatorCode& code : kCode) {
            coded = coded || code.command == calculator.command;
        }
        if (IsBuilt(calculator) && !coded) {
            return false;
        }
    }
    return true;
}
static_assert(EachBuiltRowHasItsCode());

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
