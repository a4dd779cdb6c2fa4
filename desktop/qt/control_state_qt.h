#pragma once

#include <cstdint>

#include "converter/converter_state.h"

namespace daxie::qt {

class MainWindow;

// ConverterState bound to the live widgets of the main window: every read
// asks the widget, every write changes it at once.
class QtControlState final : public ConverterState {
public:
    explicit QtControlState(MainWindow& window) : window_(window) {}

    GbkText read(TextField field) const override;
    void write(TextField field, std::string_view text) override;
    bool topmostChecked() const override;
    bool historyChecked() const override;
    void withdrawTopmost() override;
    std::uint64_t inputRevision() const override { return inputRevision_; }
    bool windowOpen() const override;

    // The input box's text changed, by the user or by a write.
    void inputEdited() { ++inputRevision_; }

private:
    GbkText readHistory() const;
    void writeHistory(std::string_view text);

    MainWindow& window_;
    std::uint64_t inputRevision_ = 0;
    // The history as code page 936 text, with the revision of the box's
    // document it was read at: the history grows to hundreds of kilobytes and
    // each conversion reads it whole.
    mutable GbkText historyCopy_;
    mutable int historyCopyRevision_ = -1;
};

}  // namespace daxie::qt
