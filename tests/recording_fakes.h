#pragma once

// A ConverterState and a DesktopServices that write every call into one
// shared journal, so that a test sees the order of reads, writes and desktop
// calls. The desktop's pumpEvents runs scripted events: the user's edits,
// clicks and a close, at a chosen call.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "converter/memory_state.h"
#include "converter/desktop_services.h"

namespace daxie::testing {

using Journal = std::vector<std::string>;

const char* fieldName(TextField field);
const char* controlName(Control control);

class RecordingState final : public ConverterState {
public:
    explicit RecordingState(Journal& journal) : journal_(journal) {}

    GbkText read(TextField field) const override;
    void write(TextField field, std::string_view text) override;
    bool topmostChecked() const override;
    bool historyChecked() const override;
    std::uint64_t inputRevision() const override { return memory_.inputRevision(); }
    bool windowOpen() const override { return memory_.windowOpen(); }

    // The user's side, not journaled: what the window shows and does.
    MemoryState& user() { return memory_; }
    std::string_view shown(TextField field) const { return memory_.view(field); }

private:
    Journal& journal_;
    MemoryState memory_;
};

class RecordingDesktop final : public DesktopServices {
public:
    explicit RecordingDesktop(Journal& journal) : journal_(journal) {}

    bool setClipboardText(std::string_view text) override;
    bool openWebPage(std::string_view address, WebPageRequester requester) override;
    void setTopmost(bool on) override;
    void setWindowHeight(std::int32_t height) override;
    void focusControl(Control control) override;
    void pumpEvents() override;

    // Runs the event inside the n-th call of pumpEvents (counted from 1).
    void atPump(int n, std::function<void()> event) { events_[n].push_back(std::move(event)); }

    bool clipboardWritable = true;
    std::string clipboard = "earlier content";
    int pumps = 0;

private:
    Journal& journal_;
    std::map<int, std::vector<std::function<void()>>> events_;
};

}  // namespace daxie::testing
