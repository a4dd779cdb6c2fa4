/*
 * Converts text between UTF-16 and code page 936 using two lookup tables, built once on first use
 * from the delta-encoded cell list. Tables decodes that list into a cell-to-code-point array and a
 * code-point-to-byte-pair array. tables() holds the single instance, and both converters fetch it
 * first. toCodePage936 writes one byte per ASCII or unmapped character and two per mapped cell;
 * fromCodePage936 reads one or two bytes at a time, substituting U+FFFD.
 */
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
constexpr char16_t kReplacement = 0xFFFD;

// Both directions, unpacked once from the generated differences.
struct Tables {
    // Indexed by (lead - 0x81) * 190 + column, for the 126 leads 0x81 through 0xFE.
    std::array<char16_t, 126 * kTrailsPerLead> codePointOfCell{};  // 0: no character
    // A real entry is never 0, since its lead is at least 0x81.
    std::array<std::uint16_t, 0x10000> cellOfCodePoint{};          // lead << 8 | trail, 0: none

    Tables() {
        std::size_t at = 0;
        std::uint32_t previous = 0;
        for (std::size_t cell = 0; cell < kCodePage936CellCount && at < kCodePage936DeltaSize; ++cell) {
            std::uint32_t delta = 0;
            // Seven bits per byte, least significant first; a set high bit means another byte
            // follows, so 0x85 0x01 gives 5 + (1 << 7) = 133.
            for (unsigned shift = 0; at < kCodePage936DeltaSize; shift += 7) {
                const unsigned char byte = kCodePage936Deltas[at++];
                delta |= static_cast<std::uint32_t>(byte & 0x7Fu) << shift;
                if ((byte & 0x80u) == 0) break;
            }
            // An empty cell leaves previous unchanged, so the next delta counts from the last
            // defined cell.
            if (delta == 0) continue;
            previous = (previous + delta) & 0xFFFFu;
            codePointOfCell[cell] = static_cast<char16_t>(previous);
            // Cell 63 gives lead 0x81 and trail 0x7F, bumped to 0x80; cell 190 gives lead 0x82,
            // trail 0x40.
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

}  // namespace

GbkText toCodePage936(std::u16string_view utf16) {
    const Tables& table = tables();
    GbkText out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (unit < 0x80) {
            // NUL still yields one byte, keeping one output character per input character.
            out += unit == 0 ? '?' : static_cast<char>(unit);
            continue;
        }
        const bool pair = unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
                          utf16[i + 1] <= 0xDFFF;
        if (pair) ++i;  // a character beyond the Basic Multilingual Plane: one "?"
        const std::uint16_t cell = pair ? 0 : table.cellOfCodePoint[unit];
        if (cell == 0) {
            out += '?';
            continue;
        }
        out += static_cast<char>(cell >> 8);
        out += static_cast<char>(cell & 0xFF);
    }
    return out;
}

std::u16string fromCodePage936(std::string_view gbk) {
    const Tables& table = tables();
    std::u16string out;
    out.reserve(gbk.size());
    for (std::size_t i = 0; i < gbk.size();) {
        const auto lead = static_cast<unsigned char>(gbk[i]);
        if (lead < 0x80) {
            out += static_cast<char16_t>(lead);
            ++i;
            continue;
        }
        // A lone lead byte at the end yields U+FFFD and ends decoding.
        if (i + 1 >= gbk.size()) {
            out += kReplacement;
            break;
        }
        const auto trail = static_cast<unsigned char>(gbk[i + 1]);
        char16_t unit = kReplacement;
        if (lead >= kFirstLead && lead <= 0xFE && trail >= kFirstTrail && trail <= 0xFE && trail != 0x7F) {
            // Skips the 0x7F gap, so trail 0x80 maps to column 63.
            const unsigned column = trail - kFirstTrail - (trail > 0x7F ? 1 : 0);
            const char16_t found = table.codePointOfCell[(lead - kFirstLead) * kTrailsPerLead + column];
            if (found != 0) unit = found;
        }
        out += unit;
        // An invalid pair such as 0x80 0x41 still consumes both bytes, giving one U+FFFD.
        i += 2;
    }
    return out;
}

}  // namespace daxie::web
