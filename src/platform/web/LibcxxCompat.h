/*
 * Adds the missing names straight to namespace std, so callers write the same code for either
 * library. Both to_chars overloads lead to one template that searches for the shortest
 * round-tripping digits with snprintf and strtod, and both from_chars overloads to one that checks
 * the syntax before strtod sees a terminated copy. The ranges functions take a whole range, pass
 * items through an optional projection, and then loop or call the iterator algorithm of the same
 * name. The iterators they return point into the caller's range, which must outlive them.
 */
#pragma once
// Forced into every file of the browser build (cmake/Web.cmake). Emscripten's C++ library is
// libc++ 13, which has C++20's language support but not yet <coroutine> under its final names nor
// the range algorithms nor bit_cast; this fills in the ones the game uses, with the standard's signatures, so
// the sources stay plain C++20. A newer library makes the whole header a no-op.
#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <experimental/coroutine>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>

namespace std {

// <bit>'s bit_cast (libc++ 14), by the compiler's own builtin.
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

using experimental::coroutine_handle;
using experimental::suspend_always;
using experimental::suspend_never;

// Floating-point <charconv>: the shortest text that reads back as the same value, in the shorter
// of the fixed and scientific forms (fixed on a tie), as the standard's to_chars writes it.
namespace libcxx_compat {

// `maxDigits` must be enough for any T to survive the round trip, or the search could end on text
// that reads back differently. The output gets no terminating zero, as callers use the returned
// pointer as its end.
template <class T>
to_chars_result ShortestToChars(char* first, char* last, T value, int maxDigits) {
    char text[64];
    // NaN, the infinities and zero leave before the digit search: NaN never equals what was read
    // back, so the search could not succeed. The sign comes from signbit where a comparison with 0
    // cannot tell it, for NaN and -0.
    if (value != value) {
        std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-nan" : "nan");
    } else if (value == T(1) / T(0) || value == -T(1) / T(0)) {
        std::snprintf(text, sizeof text, "%s", value < 0 ? "-inf" : "inf");
    } else if (value == 0) {
        std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-0" : "0");
    } else {
        char sci[48];
        // Tries one more significant digit each round. For 0.1f the first try is "1e-01"; cast
        // back to float it equals the value, so one digit is enough. Without the cast the
        // comparison would be with the widened 0.1000000015 and would ask for needless digits.
        for (int digits = 1; digits <= maxDigits; ++digits) {
            std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
            if (static_cast<T>(std::strtod(sci, nullptr)) == value) break;
        }
        // sci is "-d.ddde+XX": take the sign, the digits and the exponent apart.
        const char* at = sci;
        std::string sign = *at == '-' ? (++at, "-") : "";
        std::string digits;
        for (; *at && *at != 'e'; ++at)
            if (*at != '.') digits += *at;
        // `at` stands on the 'e' here, and atoi accepts the sign after it: "e+05" gives 5.
        const int exponent = std::atoi(at + 1);
        std::string scientific = sign + digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "");
        char tail[8];
        std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
        scientific += tail;
        std::string fixed = sign;
        const int count = static_cast<int>(digits.size());
        // The exponent places the point. Digits 123 with exponent -3 need two zeros after it:
        // 0.00123. Digits 15 with exponent 3 are padded to 1500, and digits 125 with exponent 1
        // are split into 12.5.
        if (exponent < 0) {
            fixed += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        } else if (exponent + 1 >= count) {
            fixed += digits + std::string(static_cast<size_t>(exponent + 1 - count), '0');
        } else {
            fixed += digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                     digits.substr(static_cast<size_t>(exponent + 1));
        }
        // 10000 ties with 1e+04 at five characters and stays fixed, while 100000 loses to 1e+05.
        // Fixed text can run to hundreds of characters, but it is chosen only when no longer than
        // the scientific form, so the choice always fits `text`.
        const std::string& best = fixed.size() <= scientific.size() ? fixed : scientific;
        std::snprintf(text, sizeof text, "%s", best.c_str());
    }
    const size_t length = std::strlen(text);
    // When the room is too small, nothing is written to the caller's buffer.
    if (static_cast<size_t>(last - first) < length) return {last, errc::value_too_large};
    std::memcpy(first, text, length);
    return {first + length, errc{}};
}

// `value` is written only on success. Bad syntax returns `first`; a number out of range returns
// the position after it, so the caller can still skip it.
template <class T>
from_chars_result ParseFloat(const char* first, const char* last, T& value) {
    // No leading space or plus sign, no hexadecimal: what the standard's general format reads.
    const char* body = first != last && *first == '-' ? first + 1 : first;
    // strtod would itself skip leading spaces and take a plus sign, so the first character is
    // checked beforehand. The letters i and n let "inf" and "nan" through.
    if (body == last || !(std::isdigit(static_cast<unsigned char>(*body)) || *body == '.' || *body == 'i' ||
                          *body == 'I' || *body == 'n' || *body == 'N'))
        return {first, errc::invalid_argument};
    // strtod needs a terminated string, which the range [first, last) need not be.
    std::string text(first, last);
    // Cuts hexadecimal input after its zero: "0x1F" is parsed as "0" and the result points at the
    // x.
    if (body + 1 < last && body[0] == '0' && (body[1] == 'x' || body[1] == 'X'))
        text.resize(static_cast<size_t>(body + 1 - first));
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // be taken for this call's.
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // A number can fit double but not float: 1e-50 turns into zero and 1e39 has no finite float. A
    // written "inf" is not finite to begin with, so it passes as a valid value.
    const bool outOfRange = errno == ERANGE || (parsed != 0 && static_cast<T>(parsed) == 0) ||
                            (std::isfinite(parsed) && !std::isfinite(static_cast<T>(parsed)));
    if (outOfRange) return {stop, errc::result_out_of_range};
    value = static_cast<T>(parsed);
    return {stop, errc{}};
}

}  // namespace libcxx_compat

inline to_chars_result to_chars(char* first, char* last, float value) {
    return libcxx_compat::ShortestToChars(first, last, value, 9);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return libcxx_compat::ShortestToChars(first, last, value, 17);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return libcxx_compat::ParseFloat(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return libcxx_compat::ParseFloat(first, last, value);
}

namespace ranges {

struct identity_projection {
    template <class T>
    constexpr T&& operator()(T&& value) const noexcept {
        return std::forward<T>(value);
    }
};

// Returns the end iterator when nothing matches.
template <class R, class T, class Proj = identity_projection>
constexpr auto find(R&& r, const T& value, Proj proj = {}) {
    auto it = std::begin(r);
    for (; it != std::end(r); ++it)
        if (std::invoke(proj, *it) == value) break;
    return it;
}

template <class R, class Pred, class Proj = identity_projection>
constexpr auto find_if(R&& r, Pred pred, Proj proj = {}) {
    auto it = std::begin(r);
    for (; it != std::end(r); ++it)
        if (std::invoke(pred, std::invoke(proj, *it))) break;
    return it;
}

template <class R, class Pred, class Proj = identity_projection>
constexpr bool all_of(R&& r, Pred pred, Proj proj = {}) {
    for (auto&& item : r)
        if (!std::invoke(pred, std::invoke(proj, item))) return false;
    return true;
}

template <class R, class T>
constexpr void fill(R&& r, const T& value) {
    std::fill(std::begin(r), std::end(r), value);
}

template <class R>
constexpr void reverse(R&& r) {
    std::reverse(std::begin(r), std::end(r));
}

// The range must already be sorted by the same comparison and projection. The result is the first
// item that sorts after `value`: for 2 in 1, 2, 2, 3 it is the 3. Only items are projected, never
// `value`.
template <class R, class T, class Comp = std::less<>, class Proj = identity_projection>
constexpr auto upper_bound(R&& r, const T& value, Comp comp = {}, Proj proj = {}) {
    return std::upper_bound(std::begin(r), std::end(r), value,
                            [&](const T& v, auto&& item) { return std::invoke(comp, v, std::invoke(proj, item)); });
}

template <class R, class Pred, class Proj = identity_projection>
constexpr bool any_of(R&& r, Pred pred, Proj proj = {}) {
    for (auto&& item : r)
        if (std::invoke(pred, std::invoke(proj, item))) return true;
    return false;
}

template <class R, class Pred, class Proj = identity_projection>
constexpr bool none_of(R&& r, Pred pred, Proj proj = {}) {
    // Qualified, so that argument-dependent lookup does not also bring in std::any_of, which takes
    // three arguments too.
    return !ranges::any_of(r, std::move(pred), std::move(proj));
}

template <class R, class Pred, class Proj = identity_projection>
constexpr auto count_if(R&& r, Pred pred, Proj proj = {}) {
    typename std::iterator_traits<decltype(std::begin(r))>::difference_type n = 0;
    for (auto&& item : r)
        if (std::invoke(pred, std::invoke(proj, item))) ++n;
    return n;
}

template <class R1, class R2, class Pred = std::equal_to<>>
constexpr bool equal(R1&& a, R2&& b, Pred pred = {}) {
    // The form with both ends compares lengths as well, so a shorter second range gives false
    // instead of being read past its end.
    return std::equal(std::begin(a), std::end(a), std::begin(b), std::end(b), std::move(pred));
}

// `out` needs room for every result, or must be an inserting iterator.
template <class R, class Out, class F>
constexpr auto transform(R&& r, Out out, F f) {
    return std::transform(std::begin(r), std::end(r), out, std::move(f));
}

// Compares the projected keys but moves the whole items; items with equal keys may end up in any
// order.
template <class R, class Comp = std::less<>, class Proj = identity_projection>
constexpr void sort(R&& r, Comp comp = {}, Proj proj = {}) {
    std::sort(std::begin(r), std::end(r),
              [&](auto&& a, auto&& b) { return std::invoke(comp, std::invoke(proj, a), std::invoke(proj, b)); });
}

}  // namespace ranges
}  // namespace std
#endif
