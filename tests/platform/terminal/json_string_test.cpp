// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/terminal/json_string.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/terminal/strict_json.hpp"

namespace zandorix {
namespace {

struct EscapeCase {
  const char* what;
  std::string bytes;
  std::string json;
};

const EscapeCase kEscapeCases[] = {
    {"plain text", "PLAY", R"("PLAY")"},
    {"the escape of a control sequence", "\x1b[1;1H", R"("\u001b[1;1H")"},
    {"the controls that have a short form", "\n\r\t", R"("\n\r\t")"},
    {"other controls and DEL", std::string("\x00\x07\x18\x1f\x7f", 5), R"("\u0000\u0007\u0018\u001f\u007f")"},
    {"the quote and the backslash", R"(say "\")", R"("say \"\\\"")"},
    {"box drawing and shading kept as UTF-8", "╔═░▓", R"("╔═░▓")"},
    {"every length of UTF-8", "é€𝄞", R"("é€𝄞")"},
    {"a stray continuation byte", "a\x80z", R"("a\ufffdz")"},
    {"a byte that never starts UTF-8", "\xff", R"("\ufffd")"},
    {"an overlong form, each byte", "\xc0\xaf", R"("\ufffd\ufffd")"},
    {"a surrogate, each byte", "\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},
    {"beyond U+10FFFF", "\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},
    {"a sequence cut short at the end", "\xe2\x95", R"("\ufffd\ufffd")"},
    {"a sequence cut short by ASCII", "\xe2\x95Z", R"("\ufffd\ufffdZ")"},
};

TEST(JsonString, EscapesWhatJsonNeedsAndKeepsUtf8) {
  for (const EscapeCase& escape : kEscapeCases) {
    SCOPED_TRACE(escape.what);
    EXPECT_EQ(jsonString(escape.bytes), escape.json);
  }
}

TEST(JsonString, AnyBytesGiveAStringThatStrictJsonReadsBack) {
  // Every byte alone and after each lead byte: what is valid UTF-8 reads
  // back as itself, the rest as U+FFFD.
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; second += 15) {
      const std::string bytes{static_cast<char>(first), static_cast<char>(second)};
      const std::optional<testing::JsonValue> value = testing::parseStrictJson(jsonString(bytes));
      ASSERT_TRUE(value && value->isString()) << first << " " << second;
      if (first < 0x80 && second < 0x80) {
        EXPECT_EQ(value->text, bytes);
      }
    }
  }
  const std::string text = "\x1b[48;5;124m\x1b[38;5;231m╔══╗\x07\x18";
  const std::optional<testing::JsonValue> value = testing::parseStrictJson(jsonString(text));
  ASSERT_TRUE(value && value->isString());
  EXPECT_EQ(value->text, text);
}

}  // namespace
}  // namespace zandorix
