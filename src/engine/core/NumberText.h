#pragma once
// Number texts as the game prints them.
//  - DefaultText: general format, at most 7 significant digits for a float and
//    15 for a double, point separator, no grouping, no trailing zeros,
//    exponents as "E+08".
//  - RoundTripText: the shortest text that reads back to the same value, with
//    at least one decimal place ("0.0"), as the save document writes numbers.

#include <string>

namespace engine {

std::string DefaultText(float value);
std::string DefaultText(double value);
std::string DefaultText(int value);
std::string RoundTripText(float value);
std::string RoundTripText(double value);
// Appends the round-trip text to `out` without temporaries (the save path
// writes hundreds of numbers a save).
void AppendRoundTripText(std::string& out, float value);
void AppendRoundTripText(std::string& out, double value);
// Fixed number of decimals, rounded half away from zero ("F2"-style).
std::string FixedText(double value, int decimals);
// "True" / "False", as flags print in log lines.
inline const char* BoolText(bool v) {
    return v ? "True" : "False";
}

}  // namespace engine
