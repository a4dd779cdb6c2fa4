#include "web/code_page_936.h"

#include <array>
#include <cstdint>
#include <memory>

#include "web/code_page_936_table.h"

namespace daxie::web {
namespace {

constexpr unsigned kFirstLead = 0x81;
constexpr unsigned kFirstTrail = 0x40;
constexpr unsigned kTrailsPerLead = 190;  // 40-FE without 7F
constexpr char32_t kReplacement = 0xFFFD;

// Both directions, unpacked once from the generated differences.
struct Tables {
    std::array<char16_t, 126 * kTrailsPerLead> codePointOfCell{};  // 0: no character
    std::array<std::uint16_t, 0x10000> cellOfCodePoint{};          // lead << 8 | trail, 0: none

    Tables() {
        std::size_t at = 0;
        std::uint32_t previous = 0;
        for (std::size_t cell = 0; cell < kCodePage936CellCount && at < kCodePage936DeltaSize; ++cell) {
            std::uint32_t delta = 0;
            for (unsigned shift = 0; at < kCodePage936DeltaSize; shift += 7) {
                const unsigned char byte = kCodePage936Deltas[at++];
                delta |= static_cast<std::uint32_t>(byte & 0x7Fu) << shift;
                if ((byte & 0x80u) == 0) break;
            }
            if (delta == 0) continue;
            previous = (previous + delta) & 0xFFFFu;
            codePointOfCell[cell] = static_cast<char16_t>(previous);
            const auto lead = static_cast<unsigned>(kFirstLead + cell / kTrailsPerLead);
            unsigned trail = kFirstTrail + static_cast<unsigned>(cell % kTrailsPerLead);
            if (trail >= 0x7F) ++trail;
            cellOfCodePoint[previous] = static_cast<std::uint16_t>(lead << 8 | trail);
        }
    }
};

const Tables& tables() {
    static const auto kTables = std::make_unique<const Tables>();
    return *kTables;
}

// The length of the UTF-8 sequence at the start of the text, and its code
// point; a malformed sequence is one byte long and has none.
struct Utf8Step {
    std::size_t length;
    char32_t codePoint;  // kReplacement when malformed
};

Utf8Step nextUtf8(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return {1, lead};
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4 || length > text.size()) return {1, kReplacement};
    char32_t codePoint = lead & (length == 2 ? 0x1Fu : length == 3 ? 0x0Fu : 0x07u);
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[k]);
        if ((byte & 0xC0u) != 0x80) return {1, kReplacement};
        codePoint = codePoint << 6 | (byte & 0x3Fu);
    }
    const bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
    if (overlong || codePoint > 0x10FFFF) return {1, kReplacement};
    return {length, codePoint};
}

void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | codePoint >> 6);
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | codePoint >> 12);
        out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace

GbkText toCodePage936(std::string_view utf8) {
    const Tables& table = tables();
    GbkText out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const Utf8Step step = nextUtf8(utf8);
        utf8.remove_prefix(step.length);
        if (step.codePoint < 0x80) {
            out += step.codePoint == 0 ? '?' : static_cast<char>(step.codePoint);
            continue;
        }
        const std::uint16_t cell = step.codePoint <= 0xFFFF ? table.cellOfCodePoint[step.codePoint] : 0;
        if (cell == 0) {
            out += '?';
            continue;
        }
        out += static_cast<char>(cell >> 8);
        out += static_cast<char>(cell & 0xFF);
    }
    return out;
}

std::string fromCodePage936(std::string_view gbk) {
    const Tables& table = tables();
    std::string out;
    out.reserve(gbk.size() * 3 / 2);
    for (std::size_t i = 0; i < gbk.size();) {
        const auto lead = static_cast<unsigned char>(gbk[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        if (i + 1 >= gbk.size()) {
            appendUtf8(out, kReplacement);
            break;
        }
        const auto trail = static_cast<unsigned char>(gbk[i + 1]);
        char32_t codePoint = kReplacement;
        if (lead >= kFirstLead && lead <= 0xFE && trail >= kFirstTrail && trail <= 0xFE && trail != 0x7F) {
            const unsigned column = trail - kFirstTrail - (trail > 0x7F ? 1 : 0);
            const char16_t found = table.codePointOfCell[(lead - kFirstLead) * kTrailsPerLead + column];
            if (found != 0) codePoint = found;
        }
        appendUtf8(out, codePoint);
        i += 2;
    }
    return out;
}

}  // namespace daxie::web
