// The WebAssembly module's functions, bound with embind. Nothing throws across
// the boundary, where a C++ exception would arrive as a bare number: each
// function catches whatever the answers below it throw (out of memory,
// mostly) and gives an "internal" error, which the JavaScript layer reports
// as an Error, never as a result. This is the one file built with C++
// exception handling; the answers and the core are not (web/answers.h).

#include <emscripten/bind.h>
#include <emscripten/em_macros.h>
#include <emscripten/val.h>

#include <cstdint>
#include <exception>
#include <string>
#include <type_traits>

#include "web/answers.h"

namespace daxie::web {
namespace {

using emscripten::val;

// The answer of a function that threw: an object with "error", or the
// string form of the hot path's answers.
template <typename Answer>
Answer internalError(const char* why) {
    if constexpr (std::is_same_v<Answer, val>) {
        val answer = val::object();
        answer.set("error", val("internal"));
        answer.set("why", val(why));
        return answer;
    } else {
        return u"!internal";
    }
}

template <typename Work>
auto guarded(Work work) -> decltype(work()) {
    using Answer = decltype(work());
    try {
        return work();
    } catch (const std::exception& error) {
        return internalError<Answer>(error.what());
    } catch (...) {
        return internalError<Answer>("unknown exception");
    }
}

std::u16string guardedConvertNumber(double amount) {
    return guarded([&] { return convertNumber(amount); });
}
val guardedReadText(const std::u16string& text) {
    return guarded([&] { return readText(text); });
}
val guardedCheckText(const std::u16string& amount, const std::u16string& text, bool strict) {
    return guarded([&] { return checkText(amount, text, strict); });
}
val guardedWriteDate(const std::u16string& isoDate) {
    return guarded([&] { return writeDate(isoDate); });
}
val guardedReadDate(const std::u16string& text) {
    return guarded([&] { return readDate(text); });
}
val guardedCheckDateText(const std::u16string& isoDate, const std::u16string& text, bool strict) {
    return guarded([&] { return checkDateText(isoDate, text, strict); });
}
val guardedHalfWidth(const std::u16string& text) {
    return guarded([&] { return halfWidth(text); });
}

}  // namespace
}  // namespace daxie::web

// The hot path's two functions, plain exports (web/answers.h): the start of
// the exchange area in units of 16 bits, 0 when it cannot grow; and the
// answer's length, -1 when the conversion threw.
extern "C" {
EMSCRIPTEN_KEEPALIVE std::uintptr_t daxie_exchange_area(std::size_t units) {
    try {
        return reinterpret_cast<std::uintptr_t>(daxie::web::exchangeArea(units)) / sizeof(char16_t);
    } catch (...) {
        return 0;
    }
}

EMSCRIPTEN_KEEPALIVE int daxie_convert_exchanged(std::size_t length) {
    try {
        return static_cast<int>(daxie::web::convertExchanged(length));
    } catch (...) {
        return -1;
    }
}
}

EMSCRIPTEN_BINDINGS(daxie) {
    emscripten::function("convertNumber", &daxie::web::guardedConvertNumber);
    emscripten::function("readText", &daxie::web::guardedReadText);
    emscripten::function("checkText", &daxie::web::guardedCheckText);
    emscripten::function("writeDate", &daxie::web::guardedWriteDate);
    emscripten::function("readDate", &daxie::web::guardedReadDate);
    emscripten::function("checkDateText", &daxie::web::guardedCheckDateText);
    emscripten::function("halfWidth", &daxie::web::guardedHalfWidth);
}
