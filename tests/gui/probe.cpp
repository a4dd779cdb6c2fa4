// The Wine driver's hands and eyes inside Wine: reads one command a line on
// standard input and answers one line on standard output, "ok ..." or
// "error ...". wine_driver.py documents the commands where it sends them.
//
// Controls are given by their index in the layout table; the program's
// control IDs are 100 + that index. Texts travel as UTF-8 with "\\", "\r" and
// "\n" escaped, so that every answer stays one line.

#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <psapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// A control's ID is this value plus its layout index, so index 3 is ID 103; focus subtracts it
// again to answer with the index.
constexpr int kFirstControlId = 100;

// Set by find; until a find succeeds, every command after the window check in run answers "error
// no window found".
HWND mainWindow = nullptr;
// Thread and process of the found window, from GetWindowThreadProcessId: focus asks this thread,
// and memory and pid use the process.
DWORD programThread = 0;
DWORD programProcess = 0;
// The message-only window made in wmain; clipboard calls open the clipboard for it, so it becomes
// the owner after EmptyClipboard.
HWND clipboardOwner = nullptr;

// The first call measures the length in UTF-16 units and the second fills a buffer of that size;
// empty text returns before either call.
std::wstring fromUtf8(const std::string& text) {
    if (text.empty()) return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string toUtf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), length, nullptr, nullptr);
    return bytes;
}

// The backslash itself is escaped too, so unescape can restore every text exactly: a CR becomes
// backslash and r, and a backslash becomes two.
std::string escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

// A backslash before r or n gives CR or LF, and before anything else gives that character, so two
// backslashes give one. A backslash that ends the text is kept.
std::string unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 'r' ? '\r' : next == 'n' ? '\n' : next;
    }
    return out;
}

// Two lowercase digits per byte, high nibble first, so 0xA3 gives a3. No bytes gives "-", so an
// answer never ends bare at "ok ".
std::string hex(const void* data, std::size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        const auto byte = static_cast<const unsigned char*>(data)[i];
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out.empty() ? "-" : out;
}

// Ticks since start divided by ticks per second, times 1000: 25,000 ticks at 10,000,000 per second
// give 2.5 ms.
double millisecondsSince(const LARGE_INTEGER& start) {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The window's text, or its first characters when limit is given.
std::string windowText(HWND window, std::size_t limit = SIZE_MAX) {
    // Capping the length before sizing the buffer makes WM_GETTEXT copy at most limit characters;
    // the extra slot holds the null it writes.
    const auto length = std::min(static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)), limit);
    std::wstring text(length + 1, L'\0');
    const auto copied =
        static_cast<std::size_t>(SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    // WM_GETTEXT returns the count without the null, so this drops the terminator.
    text.resize(copied);
    return toUtf8(text);
}

std::string rectText(HWND window) {
    RECT rect{};
    if (!GetWindowRect(window, &rect)) return "error no rectangle";
    std::ostringstream out;
    out << "ok " << rect.left << ' ' << rect.top << ' ' << rect.right << ' ' << rect.bottom;
    return out.str();
}

// "ok" and the data of one clipboard format as the reader writes it, or
// "none" when the clipboard holds no such format.
template <typename Reader>
std::string withClipboardData(UINT format, Reader reader) {
    // Every path after a successful open reaches CloseClipboard; a missing format or a failed lock
    // leaves the answer at "none".
    if (!OpenClipboard(clipboardOwner)) return "error clipboard busy";
    std::string answer = "none";
    if (HANDLE data = GetClipboardData(format)) {
        if (const void* locked = GlobalLock(data)) {
            answer = "ok " + reader(locked);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return answer;
}

std::string setClipboard(const std::wstring& text) {
    if (!OpenClipboard(clipboardOwner)) return "error clipboard busy";
    EmptyClipboard();
    // Zeroed and one wchar_t longer than the text, so the copy ends with the null that
    // CF_UNICODETEXT needs.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (text.size() + 1) * sizeof(wchar_t));
    if (void* locked = GlobalLock(memory)) {
        std::copy(text.begin(), text.end(), static_cast<wchar_t*>(locked));
        GlobalUnlock(memory);
    }
    const bool placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    return placed ? "ok" : "error not placed";
}

// Polls every 2 ms for a visible top-level window with exactly this title until seconds pass. On
// success it records the window, thread and process, and answers the milliseconds waited.
std::string find(double seconds, const std::wstring& title) {
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    for (;;) {
        HWND window = FindWindowW(nullptr, title.c_str());
        if (window != nullptr && IsWindowVisible(window)) {
            mainWindow = window;
            programThread = GetWindowThreadProcessId(window, &programProcess);
            std::ostringstream out;
            out << "ok " << millisecondsSince(start);
            return out.str();
        }
        if (millisecondsSince(start) > seconds * 1000.0) return "error no window";
        Sleep(2);
    }
}

std::string memory() {
    // Opened afresh on each call; both numbers are in bytes.
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, programProcess);
    if (process == nullptr) return "error no process";
    PROCESS_MEMORY_COUNTERS counters{};
    const BOOL read = GetProcessMemoryInfo(process, &counters, sizeof counters);
    CloseHandle(process);
    if (!read) return "error no counters";
    std::ostringstream out;
    out << "ok " << counters.PeakWorkingSetSize << ' ' << counters.PagefileUsage;
    return out.str();
}

std::string focus() {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // "none" when the thread has no focus window or cannot be asked; "other" when the focus is not
    // a direct child of the main window.
    if (!GetGUIThreadInfo(programThread, &info) || info.hwndFocus == nullptr) return "ok none";
    if (GetParent(info.hwndFocus) != mainWindow) return "ok other";
    return "ok " + std::to_string(GetDlgCtrlID(info.hwndFocus) - kFirstControlId);
}

// Commands before the window check need no window; those after it need a live main window; those
// after the index read take a control index first.
std::string run(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    // The rest of the line after the command and one argument, for texts.
    const auto restAfter = [&line](int fields) {
        std::size_t at = 0;
        for (int i = 0; i < fields && at != std::string::npos; ++i) {
            at = line.find(' ', at);
            if (at != std::string::npos) ++at;
        }
        return at == std::string::npos ? std::string() : unescape(line.substr(at));
    };
    if (command == "find") {
        double seconds = 0;
        words >> seconds;
        const std::string title = restAfter(2);
        return find(seconds, fromUtf8(title.empty() ? "Tavo中文大写转换器" : title));
    }
    if (command == "acp") return "ok " + std::to_string(GetACP());
    if (command == "setclipboard") return setClipboard(fromUtf8(restAfter(1)));
    if (command == "clipboard-unicode") {
        return withClipboardData(CF_UNICODETEXT,
                                 [](const void* data) { return escape(toUtf8(static_cast<const wchar_t*>(data))); });
    }
    if (command == "clipboard-ansi") {
        return withClipboardData(CF_TEXT, [](const void* data) {
            const auto* text = static_cast<const char*>(data);
            // Read up to the first null byte and sent as hex, so bytes of any code page pass
            // unchanged through the UTF-8 answer.
            return hex(text, std::char_traits<char>::length(text));
        });
    }
    // Holds the clipboard open from the probe until release-clipboard, so the program meets a
    // clipboard another window has open.
    if (command == "hold-clipboard") return OpenClipboard(clipboardOwner) ? "ok" : "error clipboard busy";
    if (command == "release-clipboard") return CloseClipboard() ? "ok" : "error not held";

    // Checked on every command, since the program may have closed after find.
    if (mainWindow == nullptr || !IsWindow(mainWindow)) return "error no window found";
    if (command == "pid") return "ok " + std::to_string(programProcess);
    // Bare rect measures the main window; rect with an index falls through to the control branch.
    if (command == "rect" && words.peek() == EOF) return rectText(mainWindow);
    if (command == "exstyle") return "ok " + std::to_string(GetWindowLongPtrW(mainWindow, GWL_EXSTYLE));
    if (command == "title") return "ok " + escape(windowText(mainWindow));
    if (command == "focus") return focus();
    if (command == "memory") return memory();
    if (command == "clientorigin") {
        POINT origin{0, 0};
        ClientToScreen(mainWindow, &origin);
        return "ok " + std::to_string(origin.x) + ' ' + std::to_string(origin.y);
    }
    if (command == "frame") {
        // How far the window's frame reaches beyond its client area at a DPI,
        // by the system's reckoning for the window's styles.
        UINT dpi = 96;
        // Optional, staying 96 when absent; left and top come out negative and are negated below.
        words >> dpi;
        RECT frame{0, 0, 0, 0};
        AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(mainWindow, GWL_STYLE)), FALSE,
                                 static_cast<DWORD>(GetWindowLongPtrW(mainWindow, GWL_EXSTYLE)), dpi);
        std::ostringstream out;
        out << "ok " << -frame.left << ' ' << -frame.top << ' ' << frame.right << ' ' << frame.bottom;
        return out.str();
    }
    if (command == "hit") {
        int x = 0, y = 0;
        words >> x >> y;
        // Screen coordinates; the answer is the HT code the window procedure returns.
        return "ok " + std::to_string(SendMessageW(mainWindow, WM_NCHITTEST, 0, MAKELPARAM(x, y)));
    }
    if (command == "close") return PostMessageW(mainWindow, WM_CLOSE, 0, 0) ? "ok" : "error not posted";
    if (command == "queryendsession") {
        return "ok " + std::to_string(SendMessageW(mainWindow, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF));
    }

    int index = -1;
    // With no index it stays -1, naming ID 99; an index with no control answers an error.
    words >> index;
    HWND control = GetDlgItem(mainWindow, kFirstControlId + index);
    if (control == nullptr) return "error no control " + std::to_string(index);
    if (command == "rect") return rectText(control);
    if (command == "text") return "ok " + escape(windowText(control));
    if (command == "head") {
        std::size_t length = 0;
        words >> length;
        return "ok " + escape(windowText(control, length));
    }
    if (command == "style") return "ok " + std::to_string(GetWindowLongPtrW(control, GWL_STYLE));
    if (command == "settext") {
        const std::wstring text = fromUtf8(restAfter(2));
        return "ok " + std::to_string(SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())));
    }
    if (command == "checked") return "ok " + std::to_string(SendMessageW(control, BM_GETCHECK, 0, 0));
    if (command == "click") {
        // Returns once the program has handled the click, its command included.
        LARGE_INTEGER start;
        QueryPerformanceCounter(&start);
        SendMessageW(control, BM_CLICK, 0, 0);
        std::ostringstream out;
        out << "ok " << millisecondsSince(start);
        return out.str();
    }
    // Posted, so the probe answers before the program handles the click.
    if (command == "postclick") return PostMessageW(control, BM_CLICK, 0, 0) ? "ok" : "error not posted";
    return "error unknown command " + command;
}

}  // namespace

int wmain() {
    // Binary mode keeps the runtime from translating line ends, so UTF-8 bytes pass as written.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    // A message-only window owns what the probe puts on the clipboard: with
    // no owner, SetClipboardData after EmptyClipboard fails.
    clipboardOwner = CreateWindowExW(0, L"STATIC", L"probe", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    std::string line;
    while (std::getline(std::cin, line)) {
        // A CR from a driver that ends lines with CRLF is dropped before parsing.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "quit") break;
        const std::string answer = run(line);
        std::fwrite(answer.data(), 1, answer.size(), stdout);
        std::fputc('\n', stdout);
        // Flushed per answer so a driver waiting for the line gets it at once.
        std::fflush(stdout);
    }
    return 0;
}
