// A schedule's payment lines read back from its text and checked against the
// loan by plain arithmetic, apart from the program's own computation: each
// payment's interest is the rate's share of the balance the line before left,
// principal and interest make up what was paid, and the balance falls by the
// principal.
#pragma once

#include <cstddef>
#include <string>

// Why the text's payment lines do not amortize `principal` at `annualRate`
// percent, `perYear` payments a year, in exactly `payments` lines, or "" when
// they do. `withExtra`: each line has the column of the extras after the
// payment's, and what was paid is the payment and the extra together.
std::string PaymentLinesFault(const char* text, double principal, double annualRate, int perYear,
                              int payments, bool withExtra);

// A checksum of the whole block, eight characters at a time: any character
// changed changes it, and it costs a small part of building the text.
unsigned long long BlockChecksum(const char* block, std::size_t size);
