/*
 * Helpers that show byte strings in test output. They provide a copy into std::string, a hex dump,
 * and a readable form that writes the two-byte characters listed in kTestChars as UTF-8 and
 * escapes every other byte outside printable ASCII.
 */
#include "tests/gbk_test_support.h"

#include <cstdio>

namespace daxie::testing {

std::string str(std::string_view text) { return std::string(text); }

std::string hexBytes(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(c));
        // Single spaces separate the bytes, with none before the first: bytes 0x41 and 0x0A give
        // "41 0A".
        if (!out.empty()) out += ' ';
        out += hex;
    }
    return out;
}

namespace {

void appendUtf8(std::string& out, char32_t cp) {
    // Only the two- and three-byte UTF-8 forms are written, so code points must lie from 0x80 up
    // to below 0x10000.
    if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (cp & 0x3F));
}

}  // namespace

std::string readable(std::string_view gbk) {
    std::string out;
    for (std::size_t i = 0; i < gbk.size(); ++i) {
        const auto lead = static_cast<unsigned char>(gbk[i]);
        if (lead >= 0x20 && lead < 0x7F) {
            out += static_cast<char>(lead);
            continue;
        }
        const GbkChar* known = nullptr;
        // A lead byte in the last position has no trail byte, so it falls through to the hex
        // escape.
        if (lead >= 0x80 && i + 1 < gbk.size()) {
            const auto trail = static_cast<unsigned char>(gbk[i + 1]);
            for (const auto& c : kTestChars) {
                if (c.lead == lead && c.trail == trail) known = &c;
            }
        }
        if (known != nullptr) {
            appendUtf8(out, known->codePoint);
            // Skips the known trail byte. An unknown pair escapes only its lead, so its trail is
            // looked at again as a byte of its own.
            ++i;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", lead);
            out += hex;
        }
    }
    return out;
}

}  // namespace daxie::testing
