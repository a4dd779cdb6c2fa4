/*
 * Turns a byte position in a read text into the sentences a person sees: appendPosition converts
 * the offset to a 1-based character number through characterIndexAt, and both builders start from
 * the reason or rule name and append that place.
 */
#include "primitives/reading_sentence.h"

#include <charconv>

#include "primitives/text.h"

namespace daxie {
namespace {

// " (character 3)": where, for a person, who counts characters, not bytes.
void appendPosition(GbkText& out, std::string_view text, std::size_t position) {
    // Twenty decimal digits hold any size_t, so 24 bytes leave to_chars room for every value.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, characterIndexAt(text, position) + 1).ptr;
    out += " (character ";
    out.append(digits, end);
    out += ')';
}

}  // namespace

GbkText describeFailureAt(std::string_view why, std::string_view character, std::size_t position, std::string_view text,
                          bool placeless) {
    GbkText out(why);
    if (placeless) return out;
    if (character.empty()) {
        out += " at the end";
        return out;
    }
    out += ": ";
    out += character;
    appendPosition(out, text, position);
    return out;
}

GbkText describeRuleAt(std::string_view rule, std::size_t position, std::string_view text,
                       std::string_view explanation) {
    GbkText out(rule);
    appendPosition(out, text, position);
    out += ": ";
    out += explanation;
    return out;
}

}  // namespace daxie
