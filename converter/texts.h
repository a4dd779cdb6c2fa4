#pragma once

#include <initializer_list>
#include <string_view>

#include "primitives/gbk_text.h"

namespace daxie {

// The parts one after another, in order. A missing part (a null view) counts
// as "".
GbkText joinTexts(std::initializer_list<std::string_view> parts);

// -1, 0 or 1 by unsigned byte comparison; a proper prefix compares smaller and
// a missing text (a null view) equals "".
int compareTexts(std::string_view a, std::string_view b);

}  // namespace daxie
