/*
 * Turns an asset into one row per year of its life, then reads those rows in two ways: one picks a
 * single year's figures, the other prints the whole schedule. Both go through DepreciationYears,
 * so a single year and the printed schedule agree. Nothing is kept between calls; each call
 * computes the rows afresh from the asset.
 */
#include "calc/investment/depreciation_schedule.h"

#include "forms/number_text.h"

#include <algorithm>
#include <cstdio>

namespace {

// A life of 0 or less becomes 0 years, so the year loop never runs and nothing is divided by a
// zero life.
int YearsOf(const Asset& asset) {
    return std::clamp(asset.life, 0, kLongestLife);
}

// The straight line's and the digits' accumulated depreciation in closed
// form, so that the last year ends exactly at the salvage value.
double AccumulatedByFormula(const Asset& asset, int years, int year) {
    const double base = asset.cost - asset.salvage;
    const double life = years;
    const double y = year;
    if (asset.method == DepreciationMethod::StraightLine) {
        return base * y / life;
    }
    // The digits of the first y years: L + (L - 1) + ... + (L - y + 1).
    const double digits = y * (2.0 * life - y + 1.0) / 2.0;
    // Cost 1000, salvage 100, life 5, year 2: digits are 5 + 4 = 9 of 15, so 900 * 9 / 15 = 540.
    return base * digits / (life * (life + 1.0) / 2.0);
}

double YearDepreciation(const Asset& asset, int years, int year, double bookAtStart) {
    const double base = asset.cost - asset.salvage;
    switch (asset.method) {
    case DepreciationMethod::StraightLine: return base / years;
    case DepreciationMethod::SumOfYearsDigits:
        return base * (years - year + 1.0) / (years * (years + 1.0) / 2.0);
    case DepreciationMethod::DecliningBalance: break;
    }
    const double rate = asset.factor / 100.0 / years;
    // The upper limit stops the book value at salvage. Cost 1000, salvage 100, life 5, factor 200:
    // the rate is 0.4, and year 5 starts at 129.60, so 51.84 is cut to 29.60. The inner max keeps
    // that limit from dropping below 0, since std::clamp needs ordered bounds.
    return std::clamp(bookAtStart * rate, 0.0, std::max(0.0, bookAtStart - asset.salvage));
}

std::string Money(double value) {
    return FormatNumber("%.2f", value);
}

// Text past 159 characters is cut, but the line end is appended separately and so survives.
void Line(std::string& text, const char* format, const char* a, const char* b = "") {
    char line[160];
    std::snprintf(line, sizeof line, format, a, b);
    text += line;
    text += "\r\n";
}

} // namespace

std::vector<DepreciationYear> DepreciationYears(const Asset& asset) {
    const int years = YearsOf(asset);
    std::vector<DepreciationYear> rows;
    rows.reserve(static_cast<std::size_t>(years));
    double accumulated = 0.0;
    for (int year = 1; year <= years; ++year) {
        const double book = asset.cost - accumulated;
        const double depreciation = YearDepreciation(asset, years, year, book);
        // The declining balance needs a running sum, because each year's amount depends on the
        // book value left by the years before it.
        accumulated = asset.method == DepreciationMethod::DecliningBalance
                          ? accumulated + depreciation
                          : AccumulatedByFormula(asset, years, year);
        const double bookValue = asset.cost - accumulated;
        rows.push_back(
            {year, depreciation, accumulated, bookValue, std::max(0.0, bookValue - asset.salvage)});
    }
    return rows;
}

DepreciationYear DepreciationInYear(const Asset& asset, int year) {
    const std::vector<DepreciationYear> rows = DepreciationYears(asset);
    if (rows.empty() || year < 1) {
        return {0, 0.0, 0.0, asset.cost, std::max(0.0, asset.cost - asset.salvage)};
    }
    // Year 7 of a 5-year life reads the fifth row, whose closing figures are then returned with no
    // depreciation.
    const DepreciationYear& last =
        rows[std::min<std::size_t>(static_cast<std::size_t>(year), rows.size()) - 1];
    return year > static_cast<int>(rows.size())
               ? DepreciationYear{year, 0.0, last.accumulated, last.bookValue, last.remaining}
               : last;
}

std::optional<std::string> DepreciationScheduleText(const Asset& asset) {
    const std::vector<DepreciationYear> rows = DepreciationYears(asset);
    if (rows.empty()) {
        return std::nullopt;
    }
    const auto method = static_cast<std::size_t>(asset.method);
    std::string text;
    // A negative method casts to a huge index, fails the bound and prints a blank name.
    Line(text, " Method:                   %s",
         method < std::size(kDepreciationMethodNames) ? kDepreciationMethodNames[method] : "");
    Line(text, " Asset Cost:               %s", Money(asset.cost).c_str());
    Line(text, " Salvage Value:            %s", Money(asset.salvage).c_str());
    Line(text, " Useful Life:              %s years", std::to_string(rows.size()).c_str());
    if (asset.method == DepreciationMethod::DecliningBalance) {
        char factor[64];
        std::snprintf(factor, sizeof factor, "%.1f", asset.factor);
        Line(text, " Declining Balance Factor: %s%%", factor);
    }
    text += "\r\n";
    for (const char* heading : {DepreciationHeaderLines.heading1, DepreciationHeaderLines.heading2,
                                DepreciationHeaderLines.heading3}) {
        Line(text, "%s", heading);
    }
    double total = 0.0;
    for (const DepreciationYear& row : rows) {
        char line[160];
        std::snprintf(line, sizeof line, "   %4d  %16s  %13s  %14s\r\n", row.year,
                      Money(row.depreciation).c_str(), Money(row.accumulated).c_str(),
                      Money(row.bookValue).c_str());
        text += line;
        // Sums unrounded amounts, so the total can differ from the printed rows: 100 over 3 years
        // shows 33.33 three times, yet totals 100.00.
        total += row.depreciation;
    }
    Line(text, "%s", DepreciationHeaderLines.totalsRule);
    char line[160];
    std::snprintf(line, sizeof line, "   Total %16s\r\n", Money(total).c_str());
    text += line;
    return text;
}
