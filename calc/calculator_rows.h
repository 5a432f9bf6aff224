// Every calculator's registry row as plain data: its command, its dialog
// template's name, its help context, what its printout holds, its stable names,
// its field table and lists, its chart and its schedule button. The rows leave
// the dialog procedure and the computation empty; calc/calculators.cpp fills
// them in by command into the registry the program runs. Without them the rows
// link no window, so what reads a calculator as data alone (the saved
// calculations' format and its tests) builds without Qt.
#pragma once

#include "calc/annuity/annuity.h"
#include "calc/annuity/compare_loans.h"
#include "calc/annuity/loan.h"
#include "calc/annuity/loan_extra.h"
#include "calc/interest/bank_discount.h"
#include "calc/interest/certificate_of_deposit.h"
#include "calc/interest/compound.h"
#include "calc/interest/rate_conversion.h"
#include "calc/interest/simple.h"
#include "calc/investment/bond.h"
#include "calc/investment/cash_flow.h"
#include "calc/investment/dated_flows.h"
#include "calc/investment/depreciation.h"
#include "forms/payment_frequencies.h"
#include "resources/annuity_ids.h"
#include "resources/bond_ids.h"
#include "resources/cash_flow_ids.h"
#include "resources/certificate_ids.h"
#include "resources/compare_loans_ids.h"
#include "resources/compound_ids.h"
#include "resources/dated_flow_ids.h"
#include "resources/dated_ids.h"
#include "resources/depreciation_ids.h"
#include "resources/loan_extra_ids.h"
#include "resources/loan_ids.h"
#include "resources/menu.h"
#include "resources/rate_conversion_ids.h"

namespace CalculatorRows {

namespace Annuity = AnnuityControl;
namespace Bond = BondControl;
namespace CashFlow = CashFlowControl;
namespace Certificate = CertificateControl;
namespace Compare = CompareLoansControl;
namespace Compound = CompoundControl;
namespace Dated = DatedControl;
namespace DatedFlow = DatedFlowControl;
namespace Depreciation = DepreciationControl;
namespace Loan = LoanControl;
namespace LoanExtra = LoanExtraControl;
namespace RateConversion = RateConversionControl;
using enum PrintedLines;

// What each calculator prints: its own lines, then its items from the first
// id to the last.
inline constexpr PrintDescription kDatedPrintout =
    PrintedItems(ItemsOnly, Dated::kStartDateField, Dated::kInterestText);
inline constexpr PrintDescription kCompoundPrintout =
    PrintedItems(ItemsOnly, Compound::kPeriodsPerYearField, Compound::kFutureValueField);
inline constexpr PrintDescription kAnnuityPrintout =
    PrintedItems(ItemsOnly, Annuity::kPaymentsPerYearField, Annuity::kBalloonField);
inline constexpr PrintDescription kBondPrintout =
    PrintedItems(FrequencyLine, Bond::kParValueField, Bond::kAccruedText);
inline constexpr PrintDescription kCertificatePrintout =
    PrintedItems(CertificateLines, Certificate::kIssueDateField, Certificate::kMaturityText);
inline constexpr PrintDescription kCashFlowPrintout =
    PrintedItems(CashFlowTable, CashFlow::kFlowsPerYearField, CashFlow::kRoiText);
// The loan dialog prints nothing itself: its printout is its schedule, printed
// from the schedule window.
inline constexpr PrintDescription kLoanPrintout = kPrintsNothing;
// The loan with extra payments prints its data as the others do: the
// frequency, the items from the name to the time saved, then the one-time box.
inline constexpr PrintDescription kLoanExtraPrintout =
    PrintedItems(LoanExtraLines, LoanExtra::kPreparedForField, LoanExtra::kTimeSavedText);
// The compared loans print the frequency, then the shared fields, each
// column's fields and results under labels that name the column, and the
// loan of lowest cost.
inline constexpr PrintDescription kComparePrintout =
    PrintedItems(FrequencyLine, Compare::kPreparedForField, Compare::kLowestCostText);
static_assert(FrequencyListOf(kBondPrintout) == Bond::kFrequencyList);
static_assert(FrequencyListOf(kComparePrintout) == Compare::kFrequencyList);
// The dated cash flows print the rate, the count and the results, then the
// table of their flows.
inline constexpr PrintDescription kDatedFlowPrintout =
    PrintedItems(DatedFlowTable, DatedFlow::kRateField, DatedFlow::kLastDateText);
// The depreciation's items run from its method list (printed as the item it
// shows) to its last result; the factor, greyed but for the declining
// balance, is then left out as every greyed item is.
inline constexpr PrintDescription kDepreciationPrintout =
    PrintedItems(ItemsOnly, Depreciation::kMethodList, Depreciation::kRemainingText);
// The rate conversion's items run from the nominal rate through its
// compounding list (printed as the item it shows) to the periodic rate.
inline constexpr PrintDescription kRateConversionPrintout =
    PrintedItems(ItemsOnly, RateConversion::kNominalRateField, RateConversion::kPeriodicRateText);

// The lists a saved calculation chooses from, as each dialog fills them.
// clang-format off
inline constexpr ListItems kBondLists[] = {
    {Bond::kFrequencyList,       kPaymentFrequencyNames},
};
inline constexpr ListItems kCertificateLists[] = {
    {Certificate::kPeriodList,   kPaymentFrequencyNames},
    {Certificate::kTermUnitList, kTermUnitNames},
};
inline constexpr ListItems kLoanLists[] = {
    {Loan::kFrequencyList,       kPaymentFrequencyNames},
};
inline constexpr ListItems kLoanExtraLists[] = {
    {LoanExtra::kFrequencyList,  kPaymentFrequencyNames},
};
inline constexpr ListItems kCompareLists[] = {
    {Compare::kFrequencyList,    kPaymentFrequencyNames},
};
inline constexpr ListItems kDepreciationLists[] = {
    {Depreciation::kMethodList,        kDepreciationMethodNames},
};
inline constexpr ListItems kRateConversionLists[] = {
    {RateConversion::kCompoundingList, kCompoundingNames},
};
// clang-format on

// The help topic of a calculator has its command's number as its context.
// clang-format off
inline constexpr CalculatorEntry kRows[] = {
    // command                   template    (procedure, computation)  help context               printout
    //   key                       fields               field names                       lists              chart                         schedule button
    {kCmdSimpleInterest,       "Simple",   {}, {},                   kCmdSimpleInterest,        kDatedPrintout,
         "simple-interest",        kSimpleFields,       Dated::kSimpleFieldNames},
    {kCmdBankDiscount,         "Bkd",      {}, {},                   kCmdBankDiscount,          kDatedPrintout,
         "bank-discount",          kBankDiscountFields, Dated::kBankDiscountFieldNames},
    {kCmdCompoundInterest,     "Compound", {}, {},                   kCmdCompoundInterest,      kCompoundPrintout,
         "compound-interest",      kCompoundFields,     Compound::kFieldNames},
    {kCmdAnnuityDue,           "Annuity",  {}, {},                   kCmdAnnuityDue,            kAnnuityPrintout,
         "annuity-due",            kAnnuityFields,      Annuity::kFieldNames},
    {kCmdOrdinaryAnnuity,      "Annuity",  {}, {},                   kCmdOrdinaryAnnuity,       kAnnuityPrintout,
         "ordinary-annuity",       kAnnuityFields,      Annuity::kFieldNames},
    {kCmdCorporateBond,        "Bond",     {}, {},                   kCmdCorporateBond,         kBondPrintout,
         "corporate-bond",         kBondFields,         Bond::kFieldNames,                kBondLists},
    {kCmdTreasuryBond,         "Bond",     {}, {},                   kCmdTreasuryBond,          kBondPrintout,
         "treasury-bond",          kBondFields,         Bond::kFieldNames,                kBondLists},
    {kCmdCertificateOfDeposit, "CofD",     {}, {},                   kCmdCertificateOfDeposit,  kCertificatePrintout,
         "certificate-of-deposit", kCertificateFields,  Certificate::kFieldNames,         kCertificateLists},
    {kCmdCashFlow,             "CF",       {}, {},                   kCmdCashFlow,              kCashFlowPrintout,
         "discounted-cash-flow",   kCashFlowFields,     CashFlow::kFieldNames,            {},                Charted::CashFlows},
    {kCmdLoanAmortization,     "AMORT",    {}, {},                   kCmdLoanAmortization,      kLoanPrintout,
         "loan-amortization",      kLoanFields,         Loan::kFieldNames,                kLoanLists,        Charted::LoanSchedule,        Loan::kScheduleButton},
    {kCmdLoanExtraPayments,    "LOANXTRA", {}, {},                   kCmdLoanExtraPayments,     kLoanExtraPrintout,
         "loan-extra-payments",    kLoanExtraFields,    LoanExtra::kFieldNames,           kLoanExtraLists,   Charted::ExtraLoanSchedule,   LoanExtra::kScheduleButton},
    {kCmdCompareLoans,         "COMPARE",  {}, {},                   kCmdCompareLoans,          kComparePrintout,
         "compare-loans",          kCompareLoansFields, Compare::kFieldNames,             kCompareLists,     Charted::ComparedLoans},
    {kCmdDatedCashFlows,       "DATEDCF",  {}, {},                   kCmdDatedCashFlows,        kDatedFlowPrintout,
         "dated-cash-flows",       kDatedFlowFields,    DatedFlow::kFieldNames,           {},                Charted::DatedCashFlows},
    {kCmdDepreciation,         "DEPREC",   {}, {},                   kCmdDepreciation,          kDepreciationPrintout,
         "depreciation",           kDepreciationFields, Depreciation::kFieldNames,        kDepreciationLists, Charted::Depreciation,       Depreciation::kScheduleButton},
    {kCmdRateConversion,       "RateConv", {}, {},                   kCmdRateConversion,        kRateConversionPrintout,
         "rate-conversion",        kRateConversionFields, RateConversion::kFieldNames,    kRateConversionLists},
};
// clang-format on

} // namespace CalculatorRows

// The rows, in the order of the registry.
inline constexpr CalculatorTable kCalculatorRows = CalculatorRows::kRows;
