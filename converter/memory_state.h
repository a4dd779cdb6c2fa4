#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "converter/converter_state.h"

namespace daxie {

// A ConverterState that lives in memory: the window's initial layout (every
// text empty, both boxes checked) and plain setters for what only the user
// can change. Tests and the command-line tool use it.
class MemoryState final : public ConverterState {
public:
    GbkText read(TextField field) const override;
    void write(TextField field, std::string_view text) override;
    bool topmostChecked() const override { return topmostChecked_; }
    bool historyChecked() const override { return historyChecked_; }
    void withdrawTopmost() override {
        topmostChecked_ = false;
        topmostEnabled_ = false;
    }
    std::uint64_t inputRevision() const override { return inputRevision_; }
    bool windowOpen() const override { return open_; }

    // What the user does: a click toggles a check mark; closing the window
    // leaves every field empty.
    void setTopmostChecked(bool checked) { topmostChecked_ = checked; }
    void setHistoryChecked(bool checked) { historyChecked_ = checked; }
    void closeWindow();
    // Whether 窗口置顶 can still be clicked.
    bool topmostEnabled() const { return topmostEnabled_; }

    // The content without a copy, for readers that only look.
    std::string_view view(TextField field) const { return texts_[index(field)]; }

private:
    static std::size_t index(TextField field) { return static_cast<std::size_t>(field); }

    std::array<GbkText, 5> texts_;
    bool topmostChecked_ = true;
    bool historyChecked_ = true;
    bool topmostEnabled_ = true;
    std::uint64_t inputRevision_ = 0;
    bool open_ = true;
};

}  // namespace daxie
