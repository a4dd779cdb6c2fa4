#pragma once

// The hyperlinks' way out when the shell cannot open a web address (no
// handler for https): the program registered for ".htm" documents, started
// with the address.

#include <string>
#include <string_view>

namespace daxie::win32 {

// Starts the program registered for ".htm" documents with the address; true
// when it started.
bool openThroughHtmHandler(std::wstring_view address);

// The command line that opens the address through the program registered for
// ".htm" documents: the registered command cut at its first quoted "%1" (or
// else its first %1), a blank and the address; empty when there is none.
std::wstring htmFallbackCommand(std::wstring_view address);

// The cut itself, on a registered command read whole.
std::wstring fallbackCommandFrom(std::wstring_view registered, std::wstring_view address);

}  // namespace daxie::win32
