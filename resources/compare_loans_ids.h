// The controls of the compare loans dialog ("COMPARE"): the fields all three
// loans share, then the columns "Loan A", "Loan B" and "Loan C", each its five
// entry fields and its five results, ten ids apart, then the loan of lowest
// total cost. The frequency list comes first, so that the items behind it
// (101-133) are the printout's label-and-value lines.
//
// Each field and result of a column has its label (id + 200) naming the
// column ("Loan B Annual Rate (%):"): a screen reader reads it as the field's
// name, and the printout and the exports read it as the item's label. Those
// labels are hidden; what the dialog shows are the headings over the columns
// and the captions at the left of each row, which no id refers to.
#pragma once

#include "resources/control_ids.h"

namespace CompareLoansControl {
enum : int {
    kFrequencyList = 100,
    kPreparedForField = 101,
    kDueDateField = 102,
    kFirstColumnItem = 103, // Loan A's number of payments; then as below
    kLowestCostText = 133,  // "Loan B", "Loan A and Loan C"
};

// The columns, and the place of each item within one.
inline constexpr int kLoanCount = 3;
inline constexpr int kColumnStride = 10;
enum ColumnItem : int {
    kPaymentsItem = 0,
    kRateItem = 1,
    kPrincipalItem = 2,
    kFeesItem = 3,
    kBalloonItem = 4,
    kPaymentItem = 5, // the results from here on
    kTotalInterestItem = 6,
    kTotalCostItem = 7,
    kAprItem = 8,
    kLastDueDateItem = 9,
};
inline constexpr int kEntryItems = 5;
inline constexpr int kColumnItems = 10;

// The control of an item of column `loan` (0: Loan A).
constexpr int ColumnId(int loan, int item) {
    return kFirstColumnItem + loan * kColumnStride + item;
}
static_assert(ColumnId(kLoanCount - 1, kColumnItems - 1) + 1 == kLowestCostText);
static_assert(LabelOf(0) > kLowestCostText, "no id is also a label's");

// clang-format off
inline constexpr FieldName kFieldNames[] = {
    {ColumnId(0, kPaymentsItem),      "loan-a-payments"},
    {ColumnId(0, kRateItem),          "loan-a-rate"},
    {ColumnId(0, kPrincipalItem),     "loan-a-principal"},
    {ColumnId(0, kFeesItem),          "loan-a-points-and-fees"},
    {ColumnId(0, kBalloonItem),       "loan-a-balloon"},
    {ColumnId(1, kPaymentsItem),      "loan-b-payments"},
    {ColumnId(1, kRateItem),          "loan-b-rate"},
    {ColumnId(1, kPrincipalItem),     "loan-b-principal"},
    {ColumnId(1, kFeesItem),          "loan-b-points-and-fees"},
    {ColumnId(1, kBalloonItem),       "loan-b-balloon"},
    {ColumnId(2, kPaymentsItem),      "loan-c-payments"},
    {ColumnId(2, kRateItem),          "loan-c-rate"},
    {ColumnId(2, kPrincipalItem),     "loan-c-principal"},
    {ColumnId(2, kFeesItem),          "loan-c-points-and-fees"},
    {ColumnId(2, kBalloonItem),       "loan-c-balloon"},
    {kDueDateField,                   "first-due-date"},
    {kPreparedForField,               "prepared-for", 40},
    {kFrequencyList,                  "frequency"},
    {ColumnId(0, kPaymentItem),       "loan-a-payment"},
    {ColumnId(0, kTotalInterestItem), "loan-a-total-interest"},
    {ColumnId(0, kTotalCostItem),     "loan-a-total-cost"},
    {ColumnId(0, kAprItem),           "loan-a-annual-percentage-rate"},
    {ColumnId(0, kLastDueDateItem),   "loan-a-last-due-date"},
    {ColumnId(1, kPaymentItem),       "loan-b-payment"},
    {ColumnId(1, kTotalInterestItem), "loan-b-total-interest"},
    {ColumnId(1, kTotalCostItem),     "loan-b-total-cost"},
    {ColumnId(1, kAprItem),           "loan-b-annual-percentage-rate"},
    {ColumnId(1, kLastDueDateItem),   "loan-b-last-due-date"},
    {ColumnId(2, kPaymentItem),       "loan-c-payment"},
    {ColumnId(2, kTotalInterestItem), "loan-c-total-interest"},
    {ColumnId(2, kTotalCostItem),     "loan-c-total-cost"},
    {ColumnId(2, kAprItem),           "loan-c-annual-percentage-rate"},
    {ColumnId(2, kLastDueDateItem),   "loan-c-last-due-date"},
    {kLowestCostText,                 "lowest-total-cost"},
};
// clang-format on
} // namespace CompareLoansControl
