// Depreciation of an asset over its useful life by the straight-line, the
// sum-of-the-years'-digits and the declining-balance methods, year by year,
// and the text of its schedule. Needs no window.
#pragma once

#include "calc/annuity/amortization.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// In the order of the dialog's method list.
enum class DepreciationMethod : std::int8_t { StraightLine, SumOfYearsDigits, DecliningBalance };
inline constexpr const char* kDepreciationMethodNames[] = {"Straight Line", "Sum of the Years' Digits",
                                                           "Declining Balance"};

inline constexpr int kLongestLife = 99;
inline constexpr double kLargestFactor = 1000.0; // percent

// What is depreciated: the figures of the last successful Calculate.
struct Asset {
    DepreciationMethod method = DepreciationMethod::StraightLine;
    double cost = 0.0;     // c
    double salvage = 0.0;  // s, at most c
    int life = 1;          // L, 1 to kLongestLife years
    double factor = 200.0; // percent; the declining balance only
};

// One year of the life, unrounded.
struct DepreciationYear {
    int year; // from 1
    double depreciation;
    double accumulated; // by the year's end
    double bookValue;   // c less the accumulated depreciation
    double remaining;   // the book value less s, never below 0
};

// Every year of the life, in order: straight line (c - s) / L a year; sum of
// the years' digits (c - s) (L - y + 1) / (L (L + 1) / 2); declining balance
// the book value at the year's start times factor / 100 / L, but never more
// than that book value less s, so the book value never falls below s. An
// asset whose life is below 1 has no years; a life above kLongestLife is
// taken as kLongestLife.
std::vector<DepreciationYear> DepreciationYears(const Asset& asset);

// Year `year` (1 to the life) of DepreciationYears; year 0 and years past the
// life give the figures before the first year and after the last.
DepreciationYear DepreciationInYear(const Asset& asset, int year);

// The schedule window's three heading lines, repeated on every printed page,
// and the rule above the total.
// clang-format off
inline constexpr ScheduleHeadings DepreciationHeaderLines = {
    "             Depreciation    Accumulated      Book Value",
    "   Year      for the Year   Depreciation     at Year End",
    "   ----     -------------  -------------   -------------",
    "            -------------",
};
// clang-format on

// The schedule's text, each line ended by CR LF: the asset's figures, the
// headings, a line a year (year, depreciation, accumulated depreciation, book
// value, to the cent) and the total depreciation. Nothing for an asset with
// no years.
std::optional<std::string> DepreciationScheduleText(const Asset& asset);
