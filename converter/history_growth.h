#pragma once

// How a binding keeps the history box fast: a conversion writes the history
// whole, its new entry on top of the old text. A box that inserts just the
// new part, rather than take its whole text again, spends the same time on an
// entry however long the history has grown.

#include <optional>
#include <string_view>

namespace daxie {

// When text is current with something put before it, that something; nothing
// when current is empty or text is any other change. For any character type,
// so that each platform compares in its own encoding.
template <class Char>
std::optional<std::basic_string_view<Char>> partAddedOnTop(std::basic_string_view<Char> text,
                                                           std::basic_string_view<Char> current) {
    if (current.empty() || text.size() <= current.size() || !text.ends_with(current)) return std::nullopt;
    return text.substr(0, text.size() - current.size());
}

}  // namespace daxie
