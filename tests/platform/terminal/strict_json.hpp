// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <optional>
#include <string>
#include <string_view>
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
  // An array's items; an object's members' values, in their order.
  std::vector<JsonValue> items;
  // An object's members' names, each once, in the order of `items`.
  std::vector<std::string> names;

  bool isNumber() const { return kind == Kind::number; }
  bool isString() const { return kind == Kind::string; }
  // An object's member by its name; null for none.
  const JsonValue* member(std::string_view name) const;
};

// The value of `text`, or nothing where it is not strictly JSON.
std::optional<JsonValue> parseStrictJson(std::string_view text);

}  // namespace zandorix::testing
