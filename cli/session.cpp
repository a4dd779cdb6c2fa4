/*
 * Carries each input between its own encoding and code page 936, and writes the message and output
 * line of an input that is rejected. toGbk is the way in for every mode; display, appendJsonInput
 * and reject take text back out. reject always ends the output line, so each rejected input still
 * has exactly one line of output.
 */
#include "cli/session.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cli/json.h"
#include "primitives/yen_sign.h"

namespace daxie::cli {

std::optional<GbkText> Session::toGbk(std::string_view raw) {
    if (options_.encoding == Encoding::gbk) {
        // 0x80 (€) is a character of a single byte that the code page 936
        // texts would take for the start of two; 0xFF starts nothing. Either
        // would swallow the character after it.
        GbkText text(raw);
        // The scan comes first so that the usual text, holding neither byte, is returned as copied
        // without a rewrite; bytes 41 80 42 become 41 3F 42.
        if (std::memchr(raw.data(), 0x80, raw.size()) != nullptr ||
            std::memchr(raw.data(), 0xFF, raw.size()) != nullptr) {
            std::replace_if(
                text.begin(), text.end(), [](char c) { return c == '\x80' || c == '\xFF'; }, '?');
        }
        return text;
    }
    // The text is rewritten only when the UTF-8 bytes of ¥ (C2 A5) occur in it; the lenient
    // reading passes it to the converter unchanged.
    if (options_.lenient || raw.find("\xC2\xA5") == std::string_view::npos) return converter_.toGbk(raw);
    return converter_.toGbk(withFullWidthYen(raw));
}

std::string Session::display(std::string_view gbk) {
    return options_.encoding == Encoding::gbk ? std::string(gbk) : converter_.toUtf8(gbk);
}

void Session::appendJsonInput(std::string_view raw) {
    appendJsonString(out(), options_.encoding == Encoding::utf8 ? std::string(raw) : converter_.toUtf8(raw));
}

void Session::diagnose(Where where, std::string_view message) {
    std::fprintf(stderr, "daxie: %s %zu: %.*s\n", where.source, where.number, static_cast<int>(message.size()),
                 message.data());
}

void Session::reject(Where where, std::string_view error, std::optional<std::string_view> raw) {
    diagnose(where, raw ? std::string(error) + ": " + echo(*raw) : std::string(error));
    if (options_.json) {
        std::string& line = out();
        line += '{';
        if (raw) {
            line += R"("input": )";
            appendJsonInput(*raw);
            line += ", ";
        }
        line += R"("error": )";
        appendJsonString(line, error);
        line += '}';
    }
    endLine();
}

void Session::reportInvalidUtf8(Where where) { reject(where, "not valid UTF-8"); }

}  // namespace daxie::cli
