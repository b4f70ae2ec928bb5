/*
 * Turns numbers into text in three styles. The floating-point DefaultText overloads go through
 * General, which limits the significant digits; the round-trip functions share AppendShortest,
 * which writes just the digits that reading back needs; FixedText rounds to a given number of
 * decimals.
 */
#include "engine/core/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {
// %G switches to an exponent when the decimal exponent is below -4 or reaches digits: with 7
// digits, 12345678 reads "1.234568E+07".
std::string General(double value, int digits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*G", digits, value);
    std::string s = buf;
    // printf keeps at least two exponent digits, as wanted ("E+08"); "-0" reads "0".
    if (s == "-0") s = "0";
    return s;
}

}  // namespace

std::string DefaultText(float value) {
    return General(static_cast<double>(value), 7);
}
std::string DefaultText(double value) {
    return General(value, 15);
}
std::string DefaultText(int value) {
    return std::to_string(value);
}

namespace {
// Fixed notation for everyday magnitudes (what a reader of the save document
// expects), scientific only for the very small and the very large.
template <class T>
void AppendShortest(std::string& out, T value) {
    if (!std::isfinite(value)) {
        out += std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
        return;
    }
    char buf[400];
    T mag = std::fabs(value);
    // Zero needs its own test because it falls below the 1e-5 bound.
    bool fixed = value == 0 || (mag >= static_cast<T>(1e-5) && mag < static_cast<T>(1e15));
    auto r = fixed ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                   : std::to_chars(buf, buf + sizeof buf, value);
    char* end = r.ptr;
    char* e = std::find_if(buf, end, [](char c) { return c == 'e' || c == 'E'; });
    bool hasPoint = std::find(buf, e, '.') != e;
    out.append(buf, e);
    // The point goes in ahead of any exponent, so "5" becomes "5.0" and "1e+20" becomes "1.0e+20".
    if (!hasPoint) out += ".0";
    out.append(e, end);
}
}  // namespace

std::string RoundTripText(float value) {
    std::string s;
    AppendShortest(s, value);
    return s;
}
std::string RoundTripText(double value) {
    std::string s;
    AppendShortest(s, value);
    return s;
}
void AppendRoundTripText(std::string& out, float value) {
    AppendShortest(out, value);
}
void AppendRoundTripText(std::string& out, double value) {
    AppendShortest(out, value);
}

std::string FixedText(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    double scale = std::pow(10.0, decimals);
    // Rounding before printing sends ties away from zero: 2.5 with no decimals gives 3, where
    // printf alone would give 2.
    double rounded = std::round(value * scale) / scale;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded);
    std::string s = buf;
    // A small negative can round to "-0.00"; the sign is dropped when no nonzero digit is left.
    if (s.size() > 1 && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

}  // namespace engine
