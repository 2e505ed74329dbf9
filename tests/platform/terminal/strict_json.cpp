// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/terminal/strict_json.hpp"

#include <cstdint>
#include <utility>

namespace zandorix::testing {
namespace {

// Reads the document from its start; nothing where it is not strictly JSON.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::optional<JsonValue> document() {
    std::optional<JsonValue> value = readValue();
    skipBlanks();
    if (!value || at_ != text_.size()) {
      return std::nullopt;
    }
    return value;
  }

 private:
  void skipBlanks() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
      ++at_;
    }
  }
  bool take(char expected) {
    if (at_ < text_.size() && text_[at_] == expected) {
      ++at_;
      return true;
    }
    return false;
  }
  bool takeWord(std::string_view word) {
    if (text_.substr(at_, word.size()) == word) {
      at_ += word.size();
      return true;
    }
    return false;
  }
  bool digitHere() const { return at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9'; }

  std::optional<JsonValue> readValue() {
    skipBlanks();
    if (at_ >= text_.size()) {
      return std::nullopt;
    }
    switch (text_[at_]) {
      case '{':
        return readObject();
      case '[':
        return readArray();
      case '"': {
        std::optional<std::string> text = readString();
        if (!text) {
          return std::nullopt;
        }
        JsonValue value;
        value.kind = JsonValue::Kind::string;
        value.text = std::move(*text);
        return value;
      }
      case 't':
      case 'f': {
        JsonValue value;
        value.kind = JsonValue::Kind::boolean;
        value.boolean = takeWord("true");
        return value.boolean || takeWord("false") ? std::optional<JsonValue>(value) : std::nullopt;
      }
      case 'n':
        return takeWord("null") ? std::optional<JsonValue>(JsonValue{}) : std::nullopt;
      default:
        return readNumber();
    }
  }

  std::optional<JsonValue> readNumber() {
    const std::size_t start = at_;
    take('-');
    if (take('0')) {
      if (digitHere()) {
        return std::nullopt;  // no leading zeros
      }
    } else if (!digitHere()) {
      return std::nullopt;
    }
    while (digitHere()) {
      ++at_;
    }
    if (take('.')) {
      if (!digitHere()) {
        return std::nullopt;
      }
      while (digitHere()) {
        ++at_;
      }
    }
    if (take('e') || take('E')) {
      if (!take('+')) {
        take('-');
      }
      if (!digitHere()) {
        return std::nullopt;
      }
      while (digitHere()) {
        ++at_;
      }
    }
    JsonValue value;
    value.kind = JsonValue::Kind::number;
    value.text = std::string(text_.substr(start, at_ - start));
    return value;
  }

  std::optional<unsigned> readHex4() {
    if (at_ + 4 > text_.size()) {
      return std::nullopt;
    }
    unsigned value = 0;
    for (int digit = 0; digit < 4; ++digit) {
      const char c = text_[at_++];
      value <<= 4U;
      if (c >= '0' && c <= '9') {
        value |= static_cast<unsigned>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        value |= static_cast<unsigned>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        value |= static_cast<unsigned>(c - 'A' + 10);
      } else {
        return std::nullopt;
      }
    }
    return value;
  }

  static void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0U | (code >> 6U));
      out += static_cast<char>(0x80U | (code & 0x3FU));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0U | (code >> 12U));
      out += static_cast<char>(0x80U | ((code >> 6U) & 0x3FU));
      out += static_cast<char>(0x80U | (code & 0x3FU));
    } else {
      out += static_cast<char>(0xF0U | (code >> 18U));
      out += static_cast<char>(0x80U | ((code >> 12U) & 0x3FU));
      out += static_cast<char>(0x80U | ((code >> 6U) & 0x3FU));
      out += static_cast<char>(0x80U | (code & 0x3FU));
    }
  }

  // The UTF-8 sequence of a character above U+007F, taken whole where it is
  // well formed.
  bool takeUtf8(std::string& out) {
    const auto first = static_cast<unsigned char>(text_[at_]);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t lowest = 0;
    if (first >= 0xC2U && first <= 0xDFU) {
      length = 2, code = first & 0x1FU, lowest = 0x80;
    } else if (first >= 0xE0U && first <= 0xEFU) {
      length = 3, code = first & 0x0FU, lowest = 0x800;
    } else if (first >= 0xF0U && first <= 0xF4U) {
      length = 4, code = first & 0x07U, lowest = 0x10000;
    } else {
      return false;
    }
    if (at_ + length > text_.size()) {
      return false;
    }
    for (std::size_t index = 1; index < length; ++index) {
      const auto byte = static_cast<unsigned char>(text_[at_ + index]);
      if ((byte & 0xC0U) != 0x80U) {
        return false;
      }
      code = (code << 6U) | (byte & 0x3FU);
    }
    if (code < lowest || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
      return false;
    }
    out += text_.substr(at_, length);
    at_ += length;
    return true;
  }

  std::optional<std::string> readString() {
    if (!take('"')) {
      return std::nullopt;
    }
    std::string out;
    for (;;) {
      if (at_ >= text_.size()) {
        return std::nullopt;
      }
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        ++at_;
        return out;
      }
      if (c < 0x20U) {
        return std::nullopt;
      }
      if (c >= 0x80U) {
        if (!takeUtf8(out)) {
          return std::nullopt;
        }
        continue;
      }
      ++at_;
      if (c != '\\') {
        out += static_cast<char>(c);
        continue;
      }
      if (at_ >= text_.size()) {
        return std::nullopt;
      }
      const char escape = text_[at_++];
      switch (escape) {
        case '"':
        case '\\':
        case '/':
          out += escape;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          std::optional<unsigned> unit = readHex4();
          if (!unit || (*unit >= 0xDC00 && *unit <= 0xDFFF)) {
            return std::nullopt;
          }
          char32_t code = *unit;
          if (*unit >= 0xD800 && *unit <= 0xDBFF) {
            if (!takeWord("\\u")) {
              return std::nullopt;
            }
            std::optional<unsigned> low = readHex4();
            if (!low || *low < 0xDC00 || *low > 0xDFFF) {
              return std::nullopt;
            }
            code = 0x10000 + ((*unit - 0xD800) << 10U) + (*low - 0xDC00);
          }
          appendUtf8(out, code);
          break;
        }
        default:
          return std::nullopt;
      }
    }
  }

  std::optional<JsonValue> readArray() {
    take('[');
    JsonValue array;
    array.kind = JsonValue::Kind::array;
    skipBlanks();
    if (take(']')) {
      return array;
    }
    for (;;) {
      std::optional<JsonValue> item = readValue();
      if (!item) {
        return std::nullopt;
      }
      array.items.push_back(std::move(*item));
      skipBlanks();
      if (take(']')) {
        return array;
      }
      if (!take(',')) {
        return std::nullopt;
      }
    }
  }

  std::optional<JsonValue> readObject() {
    take('{');
    JsonValue object;
    object.kind = JsonValue::Kind::object;
    skipBlanks();
    if (take('}')) {
      return object;
    }
    for (;;) {
      skipBlanks();
      std::optional<std::string> key = readString();
      skipBlanks();
      if (!key || !take(':')) {
        return std::nullopt;
      }
      std::optional<JsonValue> member = readValue();
      if (!member || object.member(*key) != nullptr) {
        return std::nullopt;
      }
      object.names.push_back(std::move(*key));
      object.items.push_back(std::move(*member));
      skipBlanks();
      if (take('}')) {
        return object;
      }
      if (!take(',')) {
        return std::nullopt;
      }
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

const JsonValue* JsonValue::member(std::string_view name) const {
  for (std::size_t index = 0; index < names.size(); ++index) {
    if (names[index] == name) {
      return &items[index];
    }
  }
  return nullptr;
}

std::optional<JsonValue> parseStrictJson(std::string_view text) {
  return Reader(text).document();
}

}  // namespace zandorix::testing
