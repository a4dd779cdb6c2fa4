#pragma once

// An input shown inside a message: short, and harmless to the terminal that
// shows it, whatever bytes a careless or hostile input holds.

#include <string>
#include <string_view>

#include "cli/options.h"

namespace daxie::cli {

// The text, in the terminal's encoding, harmless to show: control characters
// (C0, DEL, C1, ESC) and the controls of text direction escaped ("\x1b",
// "\u202e"), and bytes not valid in the encoding escaped ("\xff").
std::string harmless(std::string_view text, Encoding encoding);

// An input as a message shows it: harmless, and cut to its first 64
// characters with "…".
std::string echoed(std::string_view input, Encoding encoding);

}  // namespace daxie::cli
