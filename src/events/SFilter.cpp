/*
 * Turns a pattern into flags and tests text against them; a lone "*" has an empty value and
 * matches any text.
 */
#include "events/SFilter.h"

SFilter SFilter::FromPattern(std::string_view pattern) {
    SFilter f;
    for (char c : pattern)
        if (c != '*') f.value += c;
    f.starts = !pattern.empty() && pattern.back() == '*';
    f.ends = !pattern.empty() && pattern.front() == '*';
    f.contains = f.starts && f.ends;
    f.exact = pattern.find('*') == std::string_view::npos;
    return f;
}

bool SFilter::Matches(std::string_view text) const {
    if (exact) return text == value;
    if (contains) return text.find(value) != std::string_view::npos;
    if (starts) return text.starts_with(value);
    if (ends) return text.ends_with(value);
    // Reached by patterns such as "Ca*r", which set no flag.
    return false;
}
