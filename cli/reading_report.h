#pragma once

// How --reverse and --check report what a reader of uppercase says about a
// text, amounts and dates alike: warnings and failures on standard error, in
// the line of output and in JSON.

#include <string>
#include <string_view>

#include "cli/json.h"
#include "cli/session.h"
#include "primitives/reading_names.h"

namespace daxie::cli {

// "daxie: line 3: warning: zero-missing (character 5): ..." for each warning
// of the reading of the code page 936 text.
template <class Reading>
void reportWarnings(Session& session, const Reading& reading, std::string_view text, Where where) {
    for (const auto& warning : reading.warnings) {
        session.diagnose(where, "warning: " + session.shown(describe(warning, text)));
    }
}

// The warnings as a JSON array of their sentences.
template <class Reading>
void appendJsonWarnings(Session& session, const Reading& reading, std::string_view text) {
    std::string& out = session.out();
    out += '[';
    for (std::size_t i = 0; i < reading.warnings.size(); ++i) {
        if (i != 0) out += ", ";
        appendJsonString(out, session.utf8(describe(reading.warnings[i], text)));
    }
    out += ']';
}

// The names of the rules that the reading's warnings name: "zero-missing, blank".
template <class Reading>
std::string ruleNames(const Reading& reading) {
    std::string names;
    for (const auto& warning : reading.warnings) {
        names += names.empty() ? "" : ", ";
        names += ruleName(warning);
    }
    return names;
}

}  // namespace daxie::cli
