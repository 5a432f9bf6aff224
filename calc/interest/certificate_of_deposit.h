// The certificate of deposit calculator: the value of a CD at maturity from the
// amount deposited, or the deposit a wanted maturity value needs, under
// compound or simple interest. The term runs from the issue date for a number
// of days, months or years; compound interest accrues on the actual days of
// the calendar and is added to the principal at the end of each compounding
// period and at maturity.
#pragma once

#include "forms/dates.h"
#include "forms/forms.h"
#include "platform/types.h"
#include "resources/certificate_ids.h"

#include <cstdint>

// Rows 0-3 are the term, the rate, PV and FV, which Calculate reads and writes
// back; row 4 is the issue date, found by id and never read as a number.
// clang-format off
inline constexpr FieldSpec kCertificateFields[5] = {
    // id                                    minimum  length  class  format
    {CertificateControl::kTermField,         1.0,     6,      1,     "%-.0f"}, // term, in the unit of the term list
    {CertificateControl::kRateField,         0.001,   8,      2,     "%-.3f"}, // annual rate in percent, R
    {CertificateControl::kPresentValueField, 0.01,    13,     5,     "%-.2f"}, // present value, PV
    {CertificateControl::kFutureValueField,  0.01,    13,     5,     "%-.2f"}, // future value, FV
    {CertificateControl::kIssueDateField,    8.0,     10,     7,     ""},      // issue date
};
// clang-format on

// The dialog procedure of the template "CofD".
BOOL CDPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The CD types, named by the ids of their radio buttons.
inline constexpr std::int16_t kCompoundCd = CertificateControl::kCompoundButton;
inline constexpr std::int16_t kSimpleCd = CertificateControl::kSimpleButton;

// The items of the term unit list (106), by index; the printout names the
// unit from them too.
inline constexpr const char* kTermUnitNames[] = {"Days", "Months", "Years"};

// The ValueSlots elements behind the four rows.
inline constexpr int kPeriodsPerYearSlot = 4; // m of the compounding period: 12, 4, 2 or 1
inline constexpr int kTermUnitSlot = 5;       // 0 days, 1 months, 2 years
inline constexpr int kIssueYearDaysSlot = 6;  // 365 or 366, the days of the issue year
inline constexpr int kYieldSlot = 7;          // yield to maturity in percent (result)
inline constexpr int kInterestSlot = 8;       // interest earned, FV - PV (result)
inline constexpr int kGrowthSlot = 9;         // what 1 grows to from issue to maturity
inline constexpr int kTermDaysSlot = 10;      // days from issue to maturity

// The growth factor of a term the calculator refuses; every formula turns it
// into a value outside the preset limits.
inline constexpr double kTermBeyondLimit = 1.0E12;

// The longest term: 3600 months, 300 years, or the days that the estimate of
// 30.42 days a month puts at 3600 months (109,512).
inline constexpr int kLongestTermMonths = 3600;

// The term step. Reads the term (element 0), the annual rate in percent (1),
// the periods per year (4) and the term unit (5); `issue` must be a valid date.
//
// The maturity date is the issue date plus the term: plus that many days, or
// plus the months (a year is 12), the day held to the last day of a shorter
// month. The growth factor (element 9) multiplies the simple growth of each
// stretch between compounding dates: the last days of every 12/m-th month
// counted from the start of the issue year, February always on its 29th (in a
// common year that is 1 March), the last stretch ending at maturity; a stretch
// of d days earns rate x d / 365, or / 366 when its compounding date falls in
// a leap year. Element 10 gets the days from issue to maturity, and the
// maturity record is complete.
//
// A term beyond kLongestTermMonths (days counted at 30.42 a month), or one
// whose growth compounded m times a year would reach 1.0E12, trips the guard:
// element 9 becomes kTermBeyondLimit, element 10 is left as it was and the
// maturity record is marked incomplete. So do inputs no dialog can give: a
// negative or non-finite term, periods per year outside 1-12; a term unit
// outside 0-2 counts as months. Every loop is bounded by the term.
void CertificateTermStep(const CalcDate& issue, CalcDate& maturity);

// The computation for the unknown (94 PV or 95 FV) under the CD type (47
// simple interest, anything else compound), from the rate (element 1), PV or
// FV (2, 3), the periods per year (4), the days of the issue year (6) and the
// term step's growth (9) and days (10). Compound: FV is PV x growth, rounded
// down to the cent, and the yield the effective annual yield of the rate
// compounded m times a year. Simple: t = days / days of the issue year, FV =
// PV x (1 + rate x t), the yield the rate itself; after a tripped guard the
// unknown is 1.0E12. Writes the unknown's element, the yield (7) and the
// interest earned (8); any other id changes nothing.
void ComputeCertificateOfDeposit(int unknown, int cdType, int command);
