#pragma once
// The browser toolchain's libc++ has only the integer forms of std::to_chars
// and std::from_chars. The game writes its save document and number texts with
// the floating-point forms, so the web build is compiled with this header
// forced in front of every file: the same overloads, made of the C library's
// correctly rounded printf and strtod. Shortest round trip is found by trying
// 1, 2, ... significant digits, so the digits are those of a real to_chars
// (shortest, nearest) and the layout is the one libc++'s own to_chars writes.

#include <charconv>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

namespace std {

namespace sd_charconv {

// Shortest significant digits of a finite v > 0 that read back to v, and the
// decimal exponent of the first digit (v = d.ddd × 10^exponent).
template <class T>
inline int ShortestDigits(T v, char (&digits)[24], int& exponent) {
    constexpr int maxDigits = is_same_v<T, float> ? 9 : 17;
    char buf[48];
    for (int p = 1; p <= maxDigits; ++p) {
        snprintf(buf, sizeof buf, "%.*e", p - 1, static_cast<double>(v));
        T back;
        if constexpr (is_same_v<T, float>)
            back = strtof(buf, nullptr);
        else
            back = strtod(buf, nullptr);
        if (back == v) break;
    }
    int n = 0;
    const char* c = buf;
    for (; *c && *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9') digits[n++] = *c;
    exponent = *c == 'e' ? atoi(c + 1) : 0;
    while (n > 1 && digits[n - 1] == '0') --n;  // "1.0e+02" cannot occur, but stay safe
    digits[n] = 0;
    return n;
}

inline to_chars_result Put(char* first, char* last, const string& text) {
    if (static_cast<size_t>(last - first) < text.size()) return {last, errc::value_too_large};
    memcpy(first, text.data(), text.size());
    return {first + text.size(), errc()};
}

inline string Fixed(const char* d, int n, int e) {
    string s;
    if (e >= 0) {
        for (int i = 0; i <= e; ++i) s += i < n ? d[i] : '0';
        if (n > e + 1) {
            s += '.';
            s.append(d + e + 1, d + n);
        }
    } else {
        s = "0.";
        s.append(static_cast<size_t>(-e - 1), '0');
        s.append(d, d + n);
    }
    return s;
}

inline string Scientific(const char* d, int n, int e) {
    string s(1, d[0]);
    if (n > 1) {
        s += '.';
        s.append(d + 1, d + n);
    }
    char ex[16];
    snprintf(ex, sizeof ex, "e%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
    return s + ex;
}

// plain: the shorter of fixed and scientific (fixed on a tie).
template <class T>
inline to_chars_result Format(char* first, char* last, T value, bool plain, chars_format fmt) {
    string sign = signbit(value) ? "-" : "";
    if (isnan(value)) return Put(first, last, sign + "nan");
    if (isinf(value)) return Put(first, last, sign + "inf");
    T mag = fabs(value);
    char d[24];
    int e = 0, n = 1;
    if (mag == 0) {
        d[0] = '0';
        d[1] = 0;
    } else {
        n = ShortestDigits(mag, d, e);
    }
    string fixed = Fixed(d, n, e), sci = Scientific(d, n, e);
    if (plain) return Put(first, last, sign + (sci.size() < fixed.size() ? sci : fixed));
    return Put(first, last, sign + (fmt == chars_format::scientific ? sci : fixed));
}

template <class T>
inline from_chars_result Parse(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    if (p == last || !(isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'i' || *p == 'I' ||
                       *p == 'n' || *p == 'N'))
        return {first, errc::invalid_argument};
    string text(first, last);
    // from_chars reads no hexadecimal: "0x1p3" is the number 0 followed by text.
    size_t lead = text[0] == '-' ? 1 : 0;
    if (text.size() > lead + 1 && text[lead] == '0' && (text[lead + 1] == 'x' || text[lead + 1] == 'X'))
        text.resize(lead + 1);
    char* end = nullptr;
    errno = 0;
    T v;
    if constexpr (is_same_v<T, float>)
        v = strtof(text.c_str(), &end);
    else
        v = strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = v;
    return {stop, errc()};
}

}  // namespace sd_charconv

inline to_chars_result to_chars(char* first, char* last, float value) {
    return sd_charconv::Format(first, last, value, true, chars_format::general);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return sd_charconv::Format(first, last, value, true, chars_format::general);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format fmt) {
    return sd_charconv::Format(first, last, value, fmt == chars_format::general, fmt);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt) {
    return sd_charconv::Format(first, last, value, fmt == chars_format::general, fmt);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return sd_charconv::Parse(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return sd_charconv::Parse(first, last, value);
}

}  // namespace std

#endif
