// Inside the platform: what its tests and its other parts may ask of the
// memory blocks (memory.cpp).
#pragma once

#include <cstddef>

// How many blocks each heap holds, for the tests' leak checks.
std::size_t LiveGlobalBlockCount();
std::size_t LiveLocalBlockCount();

// Lets `passing` more memory allocations succeed, then fails `failing` of
// them (memory.cpp; testing.h hands it to tests). Whatever the platform
// allocates on the program's behalf asks AllocationRefusedForTesting first.
void FailAllocationsForTesting(int passing, int failing);
bool AllocationRefusedForTesting();
