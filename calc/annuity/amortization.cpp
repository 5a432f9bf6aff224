// The amortization schedule's arithmetic: each payment of a loan, with or
// without extras, and what the extras come to.

#include "calc/annuity/amortization.h"

#include <algorithm>
#include <cstddef>
#include <vector>

SchedulePayments::SchedulePayments(const ScheduleData& loan, const ExtraPayments* extras)
    : loan_(loan), extras_(extras), balance_(loan.principal), month_(loan.month), year_(loan.year),
      fullYear_(loan.fullYear != 0 ? loan.fullYear : 1900 + loan.year) {
    if (loan.perYear > 0) {
        rate_ = (0.01 / static_cast<double>(loan.perYear)) * loan.annualRate;
        step_ = 12 / loan.perYear;
    }
}

bool SchedulePayments::Next(SchedulePayment& row) {
    const int n = loan_.payments;
    if (loan_.perYear <= 0 || number_ >= n || paidOff_) {
        return false;
    }
    const int k = ++number_;
    const double A = loan_.payment;
    const double B = loan_.balloon;
    const double extra = extras_ ? extras_->On(k) : 0.0;
    extrasPaid_ = extrasPaid_ || extra != 0.0;
    row.number = k;
    row.month = month_;
    row.day = loan_.day;
    row.year = year_;
    row.fullYear = fullYear_;
    double interest = balance_ * rate_;
    double principal = A - interest;
    double payment = A;
    double paidExtra = 0.0;
    // Only a loan that has had extras can be paid off before payment n: the
    // plain loan keeps its own last payment, even where a negative balloon
    // takes its balance below 0 before then.
    const double due = balance_ + interest;
    if (extrasPaid_ && (k == n || due <= A + extra)) {
        // The last payment: the balance and its interest, no more. The
        // extras pay what the periodic payment (or at n, the balloon's
        // payment) leaves, up to what they are.
        paidExtra = std::min(extra, std::max(due - A, 0.0));
        payment = due - paidExtra;
        principal = balance_;
        balance_ = 0.0;
        paidOff_ = true;
    } else {
        // Added only when there is one, so that the plain loan's figures stay
        // its own to the bit (a sum with 0.0 makes a -0.0 +0.0).
        if (extra != 0.0) {
            principal += extra;
            paidExtra = extra;
        }
        balance_ = balance_ - principal;
        if (k == n) {
            // The balloon goes with the last payment: the whole of the balance
            // before it, D, as principal, and the rest as interest.
            const double D = principal + balance_;
            interest = (B - D) + A;
            principal = (B - interest) + A;
            payment = principal + interest;
            balance_ = 0.0;
        }
    }
    row.payment = payment;
    row.extra = paidExtra;
    row.principal = principal;
    row.interest = interest;
    row.balance = balance_;

    month_ += step_;
    row.endsYear = month_ > 12 || k == n || paidOff_;
    if (row.endsYear) {
        year_ = year_ + 1 == 100 ? 0 : year_ + 1;
        ++fullYear_;
        month_ %= 12;
        if (month_ == 0) {
            month_ = 12;
        }
    }
    return true;
}

ExtraLoanResults ResultsOf(const ExtraLoanData& loan) {
    ExtraLoanResults results;
    SchedulePayment row{};
    SchedulePayments plain(loan.loan);
    while (plain.Next(row)) {
        ++results.plainPayments;
        results.plainInterest += row.interest;
    }
    SchedulePayments paid(loan.loan, &loan.extras);
    const ExtraPayments& extras = loan.extras;
    auto oneTimeAt = [&](int k) {
        return static_cast<std::size_t>(k) < extras.oneTime.size() ? extras.oneTime[k] : 0.0;
    };
    while (paid.Next(row)) {
        ++results.paymentsMade;
        results.totalInterest += row.interest;
        results.last = row;
        // Less than a cent beyond the extra per period shows as nothing of the one-time extra.
        const double perPeriod = row.number >= extras.firstPayment ? extras.perPeriod : 0.0;
        if (oneTimeAt(row.number) > 0.0 && row.extra - perPeriod < 0.005) {
            results.unneededOneTime.push_back(row.number);
        }
    }
    for (int k = results.paymentsMade + 1; static_cast<std::size_t>(k) < extras.oneTime.size(); ++k) {
        if (oneTimeAt(k) > 0.0) {
            results.unneededOneTime.push_back(k);
        }
    }
    results.lastPayment = results.last.payment + results.last.extra;
    results.paymentsSaved = results.plainPayments - results.paymentsMade;
    results.interestSaved = results.plainInterest - results.totalInterest;
    results.yearsSaved = loan.loan.perYear > 0 ? static_cast<double>(results.paymentsSaved) /
                                                     static_cast<double>(loan.loan.perYear)
                                               : 0.0;
    return results;
}

std::vector<double> RemainingPrincipal(const ScheduleData& loan, const ExtraPayments* extras) {
    std::vector<double> balances;
    SchedulePayments payments(loan, extras);
    SchedulePayment row{};
    while (payments.Next(row)) {
        balances.push_back(row.balance);
    }
    return balances;
}
