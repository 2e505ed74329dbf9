// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zandorix::testing {

// Names a row of a table of cases by its own `name`, so that the test's name
// is short, readable and the same in every build.
struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& row) const {
    return std::string(row.param.name);
  }
};

// A text as a part of a test name (letters, digits and underscores): a blank
// becomes "_", other characters words such as "Dot" and "Tab" or their code
// in hexadecimal ("x1B"), and the empty text "Empty". A long text is named
// by its start and its length.
std::string identifierOf(std::string_view text);
// A number the same way, in the fewest digits that give the float back
// ("Minus0", "12Dot5", "0Dot1", "1ePlus38").
std::string identifierOf(float number);

}  // namespace zandorix::testing
