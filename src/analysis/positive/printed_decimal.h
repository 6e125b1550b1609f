#pragma once

// The double nearest to k 10^(e - 3), for the 4 shown digits k (1000 to
// 9999) at decimal exponent e: what a printed number holds for them. Beyond
// the largest double it is the largest, which prints as 1.798e+308.
double decimal_double(int k, int e);

// decimal_double of the digits the number format shows for v, a normal
// double of either sign.
double shown_decimal(double v);
