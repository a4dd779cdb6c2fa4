#pragma once

#include <cstdint>

#include "converter/converter_state.h"

namespace daxie::win32 {

class MainWindow;

// ConverterState bound to the live controls of the main window: every read
// asks the control, every write changes it at once.
class Win32ControlState final : public ConverterState {
public:
    explicit Win32ControlState(MainWindow& window) : window_(window) {}

    GbkText read(TextField field) const override;
    void write(TextField field, std::string_view text) override;
    bool topmostChecked() const override;
    bool historyChecked() const override;
    void withdrawTopmost() override;
    std::uint64_t inputRevision() const override { return inputRevision_; }
    bool windowOpen() const override;

    // The input box told us its text changed (a user edit).
    void inputEdited() { ++inputRevision_; }

private:
    MainWindow& window_;
    std::uint64_t inputRevision_ = 0;
};

}  // namespace daxie::win32
