#pragma once

// How the reverse reading and the check report what the reader says about a
// text: its warnings on standard error and in JSON.

#include "cli/session.h"
#include "primitives/parse_chinese_amount.h"

namespace daxie::cli {

// "daxie: line 3: warning: zero-missing: ..." for each warning of the
// reading of the code page 936 text.
void reportWarnings(Session& session, const ChineseAmountReading& reading, std::string_view text, Where where);

// The warnings as a JSON array of their descriptions.
void appendJsonWarnings(Session& session, const ChineseAmountReading& reading, std::string_view text);

}  // namespace daxie::cli
