// toHalfWidth against a fold written out here from the table: the units are
// found afresh (a byte of 0x80 or more takes the next byte with it, whatever
// that byte is), so a fault in finding where a unit starts shows as well as
// one in the table.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "primitives/half_width.h"

namespace {

std::optional<char> tableByte(unsigned char lead, unsigned char trail) {
    if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) return static_cast<char>(trail - 0x80);
    if (lead != 0xA1) return std::nullopt;
    switch (trail) {
        case 0xA1:
            return ' ';
        case 0xAB:
            return '~';
        case 0xEE:
        case 0xEF:
            return '*';
        default:
            return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using daxie::fuzz::Violation;
    const std::string_view text = daxie::fuzz::textOf(data, size);
    const std::string folded = daxie::toHalfWidth(text);

    std::string expected;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            expected += text[i++];
            continue;
        }
        if (i + 1 == text.size()) break;  // a lone lead byte at the end is dropped
        const auto trail = static_cast<unsigned char>(text[i + 1]);
        const std::optional<char> single = tableByte(lead, trail);
        if (daxie::foldUnit(lead, trail) != single) {
            Violation("foldUnit differs from the fold table").text("unit", text.substr(i, 2)).stop();
        }
        if (single) {
            expected += *single;
        } else {
            expected.append(text, i, 2);
        }
        i += 2;
    }

    if (folded.size() > text.size()) {
        Violation("toHalfWidth made the text longer").text("text", text).text("folded", folded).stop();
    }
    if (folded != expected) {
        Violation("toHalfWidth differs from the fold table")
            .text("text", text)
            .text("folded", folded)
            .text("expected", expected)
            .stop();
    }
    const std::string again = daxie::toHalfWidth(folded);
    if (again != folded) {
        Violation("toHalfWidth is not idempotent")
            .text("text", text)
            .text("folded", folded)
            .text("again", again)
            .stop();
    }
    return 0;
}
