// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/web/page_fragment.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace zandorix {
namespace {

TEST(FieldsOfTheAddress, EachFoundByItsNameWherever) {
  const struct {
    std::string_view fragment;
    std::optional<std::string_view> look;
    std::optional<std::string_view> replay;
  } cases[] = {
      {"#look=crt", "crt", std::nullopt},
      {"#replay=Zm9v", std::nullopt, "Zm9v"},
      {"#replay=Zm9v&look=green", "green", "Zm9v"},
      {"#look=amber&replay=Zm8=", "amber", "Zm8="},
      // The first of two; an empty value is a value.
      {"#look=white&look=crt", "white", std::nullopt},
      {"#look=", "", std::nullopt},
      // No field but one named exactly, with its '='.
      {"", std::nullopt, std::nullopt},
      {"#", std::nullopt, std::nullopt},
      {"look=crt", std::nullopt, std::nullopt},
      {"#look", std::nullopt, std::nullopt},
      {"#LOOK=crt", std::nullopt, std::nullopt},
      {"#looks=crt&xlook=vga", std::nullopt, std::nullopt},
      {"#&&look=vga&", "vga", std::nullopt},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(fragmentField(row.fragment, "look"), row.look) << row.fragment;
    EXPECT_EQ(fragmentField(row.fragment, "replay"), row.replay) << row.fragment;
  }
}

}  // namespace
}  // namespace zandorix
