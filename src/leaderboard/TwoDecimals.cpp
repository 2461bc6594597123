/*
 * Prints a number with up to two decimals by turning it into a whole count of hundredths first, so
 * the formatting is integer work. The rounding runs on decimal digits, not on the binary value.
 */
#include "leaderboard/TwoDecimals.h"

#include <cstdio>
#include <cstdlib>

namespace wl {

namespace {

constexpr int kSignificant = 15;

/// The value in hundredths, rounded half away from zero from its 15 significant digits.
unsigned long long Hundredths(double value) {
    // For 1.005 the text is "1.00500000000000e+00": mantissa 100500000000000, shift -12, quotient
    // 100 and a remainder of exactly half, so 101 hundredths.
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", kSignificant - 1, value);  // "d.dddddddddddddde+XX"
    unsigned long long mantissa = 0;
    const char* at = text;
    for (; *at != 'e'; ++at)
        if (*at >= '0' && *at <= '9') mantissa = mantissa * 10 + static_cast<unsigned long long>(*at - '0');
    // value = mantissa × 10^(exponent − 14); in hundredths the power is exponent − 12.
    const int shift = std::atoi(at + 1) - (kSignificant - 1) + 2;
    if (shift >= 0) {
        for (int i = 0; i < shift; ++i) mantissa *= 10;
        return mantissa;
    }
    // The mantissa has at most 15 digits, so a divisor of 10^16 or more always rounds to 0. At a
    // shift of -15, 0.005 still rounds up to 1.
    if (shift < -kSignificant) return 0;
    unsigned long long divisor = 1;
    for (int i = 0; i < -shift; ++i) divisor *= 10;
    return mantissa / divisor + (mantissa % divisor * 2 >= divisor ? 1 : 0);
}

}  // namespace

std::string FormatTwoDecimals(double value) {
    const unsigned long long hundredths = Hundredths(value);
    std::string shown = std::to_string(hundredths / 100);
    const unsigned long long cents = hundredths % 100;
    if (cents == 0) return shown;
    shown += '.';
    // The tens digit is written even when 0: 105 hundredths give "1.05", 150 give "1.5".
    shown += static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) shown += static_cast<char>('0' + cents % 10);
    return shown;
}

}  // namespace wl
