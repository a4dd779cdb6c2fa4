#pragma once

#include <cstddef>
#include <string_view>

#include "primitives/half_width.h"

namespace daxie {

// Reads a code page 936 text one folded unit at a time, for the readers of
// numbers: ASCII bytes as they are, the units that the half-width fold names
// as their byte, every other two-byte unit (and a lone lead byte at the end)
// as kOther, a NUL, which no number holds and texts never do.
class FoldedCursor {
public:
    static constexpr char kOther = '\0';

    explicit FoldedCursor(std::string_view text) : text_(text) { load(); }
    char peek() const { return current_; }
    // The bytes of the unit under the cursor as the text holds them.
    std::string_view unit() const { return atEnd() ? std::string_view() : text_.substr(position_, width_); }
    bool atEnd() const { return position_ >= text_.size(); }
    void advance() {
        position_ += width_;
        load();
    }

private:
    void load() {
        width_ = 1;
        current_ = kOther;
        if (position_ >= text_.size()) return;
        const auto lead = static_cast<unsigned char>(text_[position_]);
        if (lead < 0x80) {
            current_ = static_cast<char>(lead);
            return;
        }
        width_ = 2;
        if (position_ + 1 < text_.size()) {
            current_ = foldUnit(lead, static_cast<unsigned char>(text_[position_ + 1])).value_or(kOther);
        }
    }

    std::string_view text_;
    std::size_t position_ = 0;
    std::size_t width_ = 1;
    char current_ = kOther;
};

}  // namespace daxie
