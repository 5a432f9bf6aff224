// The frequency table lives with the form engine, below the certificate of
// deposit as well as the loan and the bonds.
#pragma once

#include "forms/payment_frequencies.h"
