#include <cstring>

#include "desktop/win32/desktop_services_win32.h"

namespace daxie::win32 {
namespace {

class OpenClipboardScope {
public:
    explicit OpenClipboardScope(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
    ~OpenClipboardScope() {
        if (open_) CloseClipboard();
    }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
    bool open() const { return open_; }

private:
    bool open_;
};

}  // namespace

bool placeClipboardText(HWND owner, std::wstring_view text) {
    // With a null owner EmptyClipboard leaves the clipboard without an owner
    // and SetClipboardData then fails: the main window owns it instead.
    OpenClipboardScope clipboard(owner);
    if (!clipboard.open()) return false;  // another program holds it: nothing changed, no retry
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    if (memory == nullptr) return false;  // the clipboard stays empty
    if (void* locked = GlobalLock(memory)) {
        std::memcpy(locked, text.data(), text.size() * sizeof(wchar_t));  // the zero fill ends it
        GlobalUnlock(memory);
    }
    // Windows derives CF_TEXT in the desktop's code page from it; under code
    // page 936 that is exactly the GBK text.
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
        GlobalFree(memory);  // still ours when the clipboard refused it
        return false;
    }
    return true;
}

}  // namespace daxie::win32
