#pragma once

#include <windows.h>

#include <string>

namespace daxie::win32 {

// The system's own words for an error code (GetLastError), without the line
// break that ends them, and the code: "Access is denied. (5)".
std::wstring systemErrorText(DWORD error);

}  // namespace daxie::win32
