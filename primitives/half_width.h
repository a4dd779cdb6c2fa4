#pragma once

#include <optional>
#include <string_view>

#include "primitives/gbk_text.h"

namespace daxie {

// The single byte that the two-byte unit (lead, trail) folds to, if the fold
// table names it: row A3 (full-width ASCII), the ideographic space, ～ and the
// two stars.
std::optional<char> foldUnit(unsigned char lead, unsigned char trail);

// The text with every unit of the fold table replaced by its single byte and
// every other unit kept. A lone byte of 0x80 or more at the very end is
// dropped. Never longer than the argument.
GbkText toHalfWidth(std::string_view text);

}  // namespace daxie
