/*
 * Opens a web address through the program registered for ".htm" documents, for when the shell
 * cannot. The document type is read from HKEY_CLASSES_ROOT, then that type's shell open command is
 * read in full. The command is cut before its first %1, the address is appended, and the result is
 * started with CreateProcessW. A registry read that fails or comes back empty gives an empty
 * command, and then nothing is started.
 */
#include "desktop/win32/htm_fallback_win32.h"

#include <windows.h>

#include <vector>

namespace daxie::win32 {
namespace {

// A REG_SZ value read whole, however long: a command longer than a fixed
// buffer must neither overflow it nor be cut into a different command.
std::wstring registryString(HKEY root, const std::wstring& key) {
    // The first call passes no buffer and only learns the size in bytes.
    DWORD bytes = 0;
    if (RegGetValueW(root, key.c_str(), nullptr, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, nullptr,
                     &bytes) != ERROR_SUCCESS) {
        return {};
    }
    for (;;) {
        // Zero-filled with one character to spare, so the data always reads as a terminated
        // string.
        std::vector<wchar_t> value(bytes / sizeof(wchar_t) + 1, L'\0');
        DWORD size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
        const LSTATUS status =
            RegGetValueW(root, key.c_str(), nullptr, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr,
                         value.data(), &size);
        if (status == ERROR_MORE_DATA) {
            bytes = size;  // it grew meanwhile
            continue;
        }
        if (status != ERROR_SUCCESS) return {};
        // Taken up to the first terminator, so anything after it is dropped.
        return std::wstring(value.data());
    }
}

bool startCommandLine(std::wstring commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOW;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, hence the by-value parameter and data().
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        return false;
    }
    // Both handles are closed at once, and the started program is not waited on.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

}  // namespace

std::wstring fallbackCommandFrom(std::wstring_view registered, std::wstring_view address) {
    // The quoted form is tried first, so "b.exe -url \"%1\"" becomes "b.exe -url " before the
    // blank and the address. With neither form, npos keeps the whole command.
    std::size_t cut = registered.find(L"\"%1\"");
    if (cut == std::wstring_view::npos) cut = registered.find(L"%1");
    std::wstring command(registered.substr(0, cut));
    command += L' ';
    command += address;
    return command;
}

std::wstring htmFallbackCommand(std::wstring_view address) {
    const std::wstring documentType = registryString(HKEY_CLASSES_ROOT, L".htm");
    if (documentType.empty()) return {};
    const std::wstring registered = registryString(HKEY_CLASSES_ROOT, documentType + L"\\shell\\open\\command");
    if (registered.empty()) return {};
    return fallbackCommandFrom(registered, address);
}

bool openThroughHtmHandler(std::wstring_view address) {
    const std::wstring command = htmFallbackCommand(address);
    return !command.empty() && startCommandLine(command);
}

}  // namespace daxie::win32
