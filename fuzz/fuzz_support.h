#pragma once

// What the harnesses share: how fuzz bytes become the arguments of the
// library, and how a broken property stops the run with enough said to
// reproduce it without a debugger.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace daxie::fuzz {

// The fuzz bytes as they are, NULs included, to show in a report.
inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return {};
    return {reinterpret_cast<const char*>(data), size};
}

// Every boundary that takes text in ends it at the first NUL, so the library
// is never handed one; the harnesses cut the bytes the same way.
inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = bytesOf(data, size);
    return bytes.substr(0, bytes.find('\0'));
}

// The first eight bytes as a double, missing ones zero: every bit pattern,
// NaN payloads, infinities and subnormals included, is one input away.
inline double doubleOf(const std::uint8_t* data, std::size_t size) {
    double value = 0;
    if (size != 0) std::memcpy(&value, data, size < sizeof value ? size : sizeof value);
    return value;
}

// A broken property: says what broke and the values involved, then aborts,
// which libFuzzer reports as a crash with the input saved and the replay
// program turns into a failing test.
class Violation {
public:
    explicit Violation(const char* what) { std::fprintf(stderr, "\nProperty violated: %s\n", what); }

    Violation& text(const char* label, std::string_view bytes) {
        std::fprintf(stderr, "  %s (%zu bytes):", label, bytes.size());
        for (const char c : bytes) std::fprintf(stderr, " %02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
        std::fputc('\n', stderr);
        return *this;
    }

    Violation& number(const char* label, double value) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        std::fprintf(stderr, "  %s: %.17g (%a, bits %016llX)\n", label, value, value,
                     static_cast<unsigned long long>(bits));
        return *this;
    }

    [[noreturn]] void stop() {
        std::fflush(stderr);
        std::abort();
    }
};

}  // namespace daxie::fuzz
