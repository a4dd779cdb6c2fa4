#pragma once

// Test literals with the wider character table, and an equality check of
// code page 936 texts that prints both as readable text and as hex bytes.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "primitives/gbk_literal.h"
#include "tests/gbk_test_chars.h"

namespace daxie::testing {

// "１２３．４５"_tgbk: like _gbk, with the characters that test inputs use.
template <gbk_literal::Utf8Literal Text>
constexpr std::string_view operator""_tgbk() {
    return gbk_literal::kStored<Text, kTestChars>.view();
}

// A literal as a std::string, through a function that is not constexpr: Clang
// 14 crashes on std::string("元"_tgbk) in an initialiser.
std::string str(std::string_view text);

// The text as UTF-8 where the test table knows its characters, else as \xNN.
std::string readable(std::string_view gbk);
std::string hexBytes(std::string_view bytes);

inline ::testing::AssertionResult gbkEqual(const char* actualExpr, const char* expectedExpr, std::string_view actual,
                                           std::string_view expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actualExpr << " differs from " << expectedExpr << "\n  actual:   \""
                                         << readable(actual) << "\" [" << hexBytes(actual) << "]\n  expected: \""
                                         << readable(expected) << "\" [" << hexBytes(expected) << "]";
}

}  // namespace daxie::testing

#define EXPECT_GBK_EQ(actual, expected) EXPECT_PRED_FORMAT2(::daxie::testing::gbkEqual, actual, expected)
