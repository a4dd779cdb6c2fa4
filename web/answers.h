#pragma once

// What the WebAssembly module answers, from JavaScript strings as they are
// (UTF-16) to JavaScript values: the web build's only calls of the core.
// Built without C++ exception handling, for speed (emscripten's handling
// routes every call that may throw through JavaScript); web/binding.cpp
// catches whatever these throw.
//
// Positions in answers count characters of the text given (a surrogate pair
// counts one); the JavaScript layer (web/js/api.js) makes them string
// indices. An answer with "error" is turned into a DaxieError there.

#include <emscripten/val.h>

#include <cstddef>
#include <string>

namespace daxie::web {

// The hot path, converting amounts given as strings, goes around embind's
// marshalling, which costs more than the conversion: JavaScript writes the
// string's UTF-16 units into the exchange area, in the module's memory, and
// reads the answer back from the same place.
inline constexpr std::size_t kLongestConvertAnswer = 64;  // units: 31 characters of uppercase, or an error

// The exchange area, grown to hold at least the given number of units (and
// the longest answer); its start stays valid until the next call.
char16_t* exchangeArea(std::size_t units);

// Converts the amount whose `length` units are in the exchange area, rounded
// to 分 half away from zero, and writes the answer at the area's start: the
// uppercase, or "!" and the error's name ("!not-an-amount", "!overflow"),
// which no uppercase text starts with. Returns the answer's length.
std::size_t convertExchanged(std::size_t length);

// The same answer for a double as the window reads it ("!not-an-amount" for
// NaN), as a string: numbers are no hot path.
std::u16string convertNumber(double amount);

// What a text of uppercase numerals reads: {fen, amount, warnings: [{rule,
// index}]}, or {error, index, why}.
emscripten::val readText(const std::u16string& text);

// Whether the text writes exactly the amount (at most two decimals):
// {verdict, amount, expected, reading}, or {error} for the amount.
emscripten::val checkText(const std::u16string& amount, const std::u16string& text, bool strict);

// The date of issue in uppercase for an ISO date, YYYY-MM-DD (full-width
// digits and blanks around it as the core's ISO reader takes them): {words,
// date}, or {error: "not-a-date"} for any other text or a date that does not
// exist in the years 1 to 9999.
emscripten::val writeDate(const std::u16string& isoDate);

// What an uppercase date reads: {date, year, month, day, warnings: [{rule,
// index}]}, or {error, index, length, why}, where length counts the
// characters named: one, the whole year, month or day that does not exist, or
// none at the end of the text.
emscripten::val readDate(const std::u16string& text);

// Whether the text writes the ISO date: {verdict, date, expected, reading},
// or {error: "not-a-date"} for the date.
emscripten::val checkDateText(const std::u16string& isoDate, const std::u16string& text, bool strict);

// The text as the window shows it folded to half width, and the digits the
// window counts in it: {text, digits}.
emscripten::val halfWidth(const std::u16string& text);

}  // namespace daxie::web
