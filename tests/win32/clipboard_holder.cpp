// Holds the clipboard open, as another program may: opens it, signals the
// event named by its first argument, and closes it when the event named by
// its second argument is signalled.

#include <windows.h>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    HANDLE holding = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[1]);
    HANDLE release = OpenEventW(SYNCHRONIZE, FALSE, argv[2]);
    if (holding == nullptr || release == nullptr) return 3;
    if (!OpenClipboard(nullptr)) return 4;
    SetEvent(holding);
    WaitForSingleObject(release, 30000);
    CloseClipboard();
    return 0;
}
