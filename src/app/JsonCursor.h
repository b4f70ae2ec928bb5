#pragma once
// A strict JSON reader that walks the text in place, for the player's record:
// the record is read at every boot, and building a JSON tree for it (tens of
// kilobytes of small objects) was most of the time reading it took.
//
// It accepts exactly what the JSON library (nlohmann) accepts, so documents
// read before read the same now: RFC 8259, with a leading UTF-8 byte order
// mark allowed and a NUL byte after the document ending it; strings of
// well-formed UTF-8 without raw control characters, \u escapes with their
// surrogates paired; no number beyond a double's range. Numbers take the
// library's three forms: a whole number that fits a signed (with "-") or an
// unsigned 64-bit integer is an integer, anything else a double.
//
// A cursor stands before a value (or the end). Its functions read one thing,
// move past it and answer false on text that is not JSON, leaving the cursor
// where the fault was. Nesting is followed with a heap stack, not recursion,
// so no depth of brackets exhausts the thread's stack.

#include <cstdint>
#include <string>
#include <string_view>

class JsonCursor {
public:
    explicit JsonCursor(std::string_view text);

    struct Number {
        enum Kind { Integer, Unsigned, Float } kind = Integer;
        int64_t integer = 0;
        uint64_t unsignedValue = 0;
        double real = 0;
    };

    // What the next value is, from its first character (after white space).
    enum class Kind { End, Object, Array, String, Number, True, False, Null, Bad };
    Kind Peek();

    // A whole document is one value and white space around it (and the mark).
    bool AtEnd();
    void SkipByteOrderMark();

    bool SkipValue();  // any value, checked all through
    bool ReadNumber(Number& out);
    bool ReadString(std::string& out);
    bool ReadLiteral();  // true, false or null, whichever stands here

    // Containers: Enter('[') then NextElement() before each element answers
    // whether one follows (false at the closing bracket, which it passes); the
    // caller then reads or skips the element. Enter('{') and NextMember() the
    // same, which also reads the member's name into `key` and the colon after
    // it. `ok` turns false for text that is not JSON, so after the loop it
    // tells a closed container from a fault.
    bool Enter(char open);
    bool NextElement();
    bool NextMember(std::string& key);
    bool ok = true;

private:
    const char* p;
    const char* end;
    // Per open container, whether the next element is its first.
    std::string firsts;

    void SkipSpace();
    bool Fail() { return ok = false; }
    bool ScanNumber(Number* out);
    bool ScanString(std::string* out);
    bool CloseOrComma(char close);
};
