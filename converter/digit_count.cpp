/*
 * Counts single-byte digits by first-byte codes: countDigits over a fixed text, and
 * updateDigitCount over the live input box, pumping events between characters before writing the
 * total.
 */
#include "converter/digit_count.h"

#include <optional>

#include "converter/commands.h"
#include "converter/texts.h"
#include "primitives/gbk_literal.h"
#include "primitives/text.h"

namespace daxie {

std::int32_t countDigits(std::string_view text) {
    std::int32_t digits = 0;
    for (std::size_t i = 0; i < text.size();) {
        // The cast through signed char makes a byte of 0x80 or above negative, so characterWidth
        // steps past its second byte.
        const std::int32_t code = static_cast<signed char>(text[i]);
        if (isDigitCode(code)) ++digits;
        i += static_cast<std::size_t>(characterWidth(code));
    }
    return digits;
}

void updateDigitCount(ConverterState& state, DesktopServices& desktop) {
    std::int32_t position = 1;
    std::int32_t digits = 0;
    // A copy of inputText, re-read only when its revision moves: reading a
    // real control for every character would make the walk quadratic.
    GbkText input;
    std::optional<std::uint64_t> inputSeen;
    for (;;) {
        desktop.pumpEvents();
        if (!state.windowOpen()) return;
        // inputSeen starts empty, so the first pass always reads; after that, the text is read
        // again only when a write or an edit has moved the revision.
        if (const auto revision = state.inputRevision(); revision != inputSeen) {
            input = state.read(TextField::inputText);
            inputSeen = revision;
        }
        const std::int32_t code = charCodeAt(input, position);
        state.write(TextField::digitCountText, "");
        if (code == 0) break;
        if (isDigitCode(code)) ++digits;
        position += characterWidth(code);
    }
    state.write(TextField::digitCountText, joinTexts({"位数:"_gbk, integerToText(digits), "个"_gbk}));
}

}  // namespace daxie
