#pragma once

// How the pieces meet. primitives/ holds pure functions over code page 936
// texts, numbers and dates. converter/ holds the commands that the window's
// buttons, check boxes and events run: they see the controls only through a
// ConverterState and reach the desktop only through DesktopServices
// (converter/desktop_services.h). Each platform (desktop/win32/, desktop/qt/)
// binds a ConverterState to its real controls and implements DesktopServices;
// the tests use MemoryState and a recording DesktopServices. cli/ runs the
// conversion itself on lines of text.

#include <cstdint>
#include <string_view>

#include "primitives/gbk_text.h"

namespace daxie {

enum class TextField { inputText, resultText, historyText, hintText, digitCountText };

// The window's control contents as the commands see them. A read returns the
// control's content at that moment, the user's latest edits included; a write
// replaces it at once.
class ConverterState {
public:
    virtual ~ConverterState() = default;

    virtual GbkText read(TextField field) const = 0;
    virtual void write(TextField field, std::string_view text) = 0;
    // Check marks; inside the click command of its own box, the state after
    // the click.
    virtual bool topmostChecked() const = 0;
    virtual bool historyChecked() const = 0;

    // Changes whenever inputText may have changed, by a write or by a user
    // edit, so that a reader can keep a copy and re-read only then.
    virtual std::uint64_t inputRevision() const = 0;
    // False once the window is gone (a close handled inside pumpEvents): the
    // fields then stand for nothing and a command stops.
    virtual bool windowOpen() const = 0;
};

}  // namespace daxie
