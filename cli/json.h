#pragma once

#include <string>
#include <string_view>

namespace daxie::cli {

// Appends the UTF-8 text as a JSON string, quotes included. Bytes that are
// not valid UTF-8 become U+FFFD, so that the line stays valid JSON whatever
// the text holds.
void appendJsonString(std::string& out, std::string_view utf8);

// Appends the double as a JSON value: the shortest number that reads back as
// the same double ("-0" for negative zero), or null for an infinity or NaN,
// which JSON numbers cannot hold.
void appendJsonNumber(std::string& out, double value);

}  // namespace daxie::cli
