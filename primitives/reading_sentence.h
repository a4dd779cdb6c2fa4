#pragma once

// The sentences that the readers of uppercase (amounts and dates) say to a
// person about a place in the text they read, in one form for both.

#include <cstddef>
#include <string_view>

#include "primitives/gbk_text.h"

namespace daxie {

// What is wrong and where: "why: 佰 (character 3)", "why at the end" when the
// text ends too early (no character), or only "why" for a text with no place
// to point at (an empty one).
GbkText describeFailureAt(std::string_view why, std::string_view character, std::size_t position, std::string_view text,
                          bool placeless);

// Which rule a warning names, where and what it says: "zero-missing
// (character 5): zeros between digits are written 零".
GbkText describeRuleAt(std::string_view rule, std::size_t position, std::string_view text,
                       std::string_view explanation);

}  // namespace daxie
