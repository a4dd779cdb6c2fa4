#pragma once

// The one boundary between the program's code page 936 texts and the wide
// (UTF-16) Windows API. Converting with code page 936 explicitly, rather than
// through the ANSI functions, keeps the captions right on a Windows whose
// system code page is not 936.

#include <string>
#include <string_view>

#include "primitives/gbk_text.h"

namespace daxie::win32 {

std::wstring toWide(std::string_view gbk);

// A character without a code page 936 form becomes "?".
GbkText toGbk(std::wstring_view wide);

// Writes the GBK text into a caller's buffer without allocating, for the
// out-of-memory message; cut to fit.
void toWideInPlace(std::string_view gbk, wchar_t* buffer, int capacity);

}  // namespace daxie::win32
