// The annuity calculator: payments per year, number of payments, annual rate,
// present or future value, periodic payment and (for a present value) a balloon
// due at the end of the last period. One dialog serves four kinds: the command
// that opens it fixes whether the payments fall at the start of each period
// (503, annuity due) or at its end (504, ordinary annuity); inside the dialog
// the user chooses whether the series is valued at the start or at the end.
#pragma once

#include "forms/forms.h"
#include "platform/types.h"
#include "resources/annuity_ids.h"

#include <cstdint>

// Field 30 (payments per year) is never the unknown; row 5, the balloon, is
// read and written back only while Present Value is selected.
// clang-format off
inline constexpr FieldSpec kAnnuityFields[6] = {
    // id                                   minimum   length  class  format
    {AnnuityControl::kPaymentsPerYearField, 1.0,      4,      1,     "%-.0f"}, // payments per year, P
    {AnnuityControl::kPaymentsField,        1.0,      6,      1,     "%-.0f"}, // number of payments, n
    {AnnuityControl::kRateField,            0.001,    8,      2,     "%-.3f"}, // annual rate in percent, R
    {AnnuityControl::kValueField,           0.01,     13,     5,     "%-.2f"}, // present value or future value, V
    {AnnuityControl::kPaymentField,         0.01,     13,     5,     "%-.2f"}, // periodic payment, A
    {AnnuityControl::kBalloonField,         -1.0E10,  13,     5,     "%-.2f"}, // balloon payment, B; may be negative
};
// clang-format on

// The value modes, named by the ids of their radio buttons.
inline constexpr std::int16_t kPresentValueMode = AnnuityControl::kPresentValueButton;
inline constexpr std::int16_t kFutureValueMode = AnnuityControl::kFutureValueButton;

// The dialog procedure of the template "Annuity"; the creation parameter is the
// command that opened it, 503 or 504.
BOOL ANUPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Solves the ValueSlots element of the unknown (31-35) from elements 0-5 under
// the value mode (46 or 47) for the kind (503 is an annuity due, anything else
// an ordinary annuity). An unknown number of payments under Present Value is
// rounded to a whole count and the balloon (element 5) rewritten to absorb the
// rounding; when the count is one its field cannot show, the balloon is left as
// it was. Failures end in values that the preset limits reject: a rate the
// solver cannot find, a failed power or logarithm, a division by zero (a
// non-finite result). An id or a mode without a formula changes nothing.
void ComputeAnnuity(int unknown, int mode, int kind);

// Enables or disables the balloon's radio button (45), label (235) and field
// (35) together.
void EnableBalloon(HWND dialog, BOOL on);
