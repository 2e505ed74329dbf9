// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "support/screen_expect.hpp"

#include <sstream>

#include "platform/headless/screen_text.hpp"

namespace zandorix::testing {
namespace {

Cell expectedCell(std::uint8_t code, Colours colours) {
  return Cell{code, static_cast<std::uint8_t>(colours.foreground % 16),
              static_cast<std::uint8_t>(colours.background % 8), colours.foreground >= 16};
}

std::string describe(const Cell& cell) {
  std::ostringstream text;
  text << "code " << int{cell.code} << " colour " << int{cell.foreground} << " on " << int{cell.background}
       << (cell.blink ? " blinking" : "");
  return text.str();
}

template <typename Matches>
::testing::AssertionResult checkRun(const Screen& screen, int row, int column, int count, Matches matches) {
  std::ostringstream failures;
  int failed = 0;
  for (int offset = 0; offset < count; ++offset) {
    if (column + offset > Screen::kColumns) {
      failures << "\n  the run goes past column 80 at offset " << offset;
      ++failed;
      break;
    }
    const Cell& actual = screen.at(row, column + offset);
    if (const auto expected = matches(offset, actual); !expected.empty()) {
      if (++failed <= 8) {
        failures << "\n  (" << row << ", " << column + offset << "): " << describe(actual) << ", expected " << expected;
      }
    }
  }
  if (failed == 0) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << failed << " cell(s) differ from row " << row << ", column " << column << ":"
                                       << failures.str() << "\n  row " << row << " glyphs  |" << rowPicture(screen, row)
                                       << "|\n  row " << row << " colours |" << rowAttributes(screen, row) << "|";
}

}  // namespace

::testing::AssertionResult cellsAre(const Screen& screen, int row, int column, std::string_view codes,
                                    Colours colours) {
  return checkRun(screen, row, column, static_cast<int>(codes.size()), [&](int offset, const Cell& actual) {
    const Cell expected = expectedCell(static_cast<std::uint8_t>(codes[static_cast<std::size_t>(offset)]), colours);
    return actual == expected ? std::string{} : describe(expected);
  });
}

::testing::AssertionResult codesAre(const Screen& screen, int row, int column, std::string_view codes) {
  return checkRun(screen, row, column, static_cast<int>(codes.size()), [&](int offset, const Cell& actual) {
    const auto expected = static_cast<std::uint8_t>(codes[static_cast<std::size_t>(offset)]);
    return actual.code == expected ? std::string{} : "code " + std::to_string(int{expected});
  });
}

::testing::AssertionResult coloursAre(const Screen& screen, int row, int column, int count, Colours colours) {
  return checkRun(screen, row, column, count, [&](int /*offset*/, const Cell& actual) {
    const Cell expected = expectedCell(actual.code, colours);
    return actual == expected ? std::string{} : describe(expected);
  });
}

std::string run(int count, int code) {
  return std::string(static_cast<std::size_t>(count), static_cast<char>(code));
}

std::string code(int code) {
  return std::string(1, static_cast<char>(code));
}

}  // namespace zandorix::testing
