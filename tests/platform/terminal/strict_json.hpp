// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zandorix::testing {

// A JSON value as RFC 8259 has it, read strictly: no trailing commas, no
// control characters raw in strings, no lone surrogates, UTF-8 only, nothing
// after the value but blanks.
struct JsonValue {
  enum class Kind { null, boolean, number, string, array, object };
  Kind kind = Kind::null;
  bool boolean = false;
  // A number's text as written, a string's UTF-8 bytes.
  std::string text;
  std::vector<JsonValue> items;
  // An object's members in their order, each name once.
  std::vector<std::pair<std::string, JsonValue>> members;

  bool isNumber() const { return kind == Kind::number; }
  bool isString() const { return kind == Kind::string; }
  // An object's member by its name; null for none.
  const JsonValue* member(std::string_view name) const;
};

// The value of `text`, or nothing where it is not strictly JSON.
std::optional<JsonValue> parseStrictJson(std::string_view text);

}  // namespace zandorix::testing
