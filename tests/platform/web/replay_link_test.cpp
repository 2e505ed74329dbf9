// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/web/replay_link.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/case_name.hpp"

namespace zandorix {
namespace {

using testing::CaseName;

// RFC 4648's own examples, and the two characters base64url has where
// base64 has '+' and '/'.
struct Encoding {
  const char* name;
  std::string bytes;
  const char* text;
};

class Base64Url : public ::testing::TestWithParam<Encoding> {};

TEST_P(Base64Url, EncodesAndDecodesWithOrWithoutPadding) {
  const Encoding& row = GetParam();
  EXPECT_EQ(base64Url(row.bytes), row.text);
  EXPECT_EQ(fromBase64Url(row.text), row.bytes);
  std::string padded = row.text;
  padded.append((4 - padded.size() % 4) % 4, '=');
  EXPECT_EQ(fromBase64Url(padded), row.bytes) << padded;
}

INSTANTIATE_TEST_SUITE_P(Texts, Base64Url,
                         ::testing::Values(Encoding{"Empty", "", ""}, Encoding{"OneByte", "f", "Zg"},
                                           Encoding{"TwoBytes", "fo", "Zm8"}, Encoding{"ThreeBytes", "foo", "Zm9v"},
                                           Encoding{"SixBytes", "foobar", "Zm9vYmFy"},
                                           Encoding{"UrlSafeCharacters", std::string("\xfb\xff\xbf", 3), "-_-_"},
                                           Encoding{"AllOfAByte", std::string("\0\xff", 2), "AP8"}),
                         CaseName{});

// What a link cut short, typed wrong or made by hand may hold.
struct NotBase64Url {
  const char* name;
  const char* text;
};

class NotBase64UrlText : public ::testing::TestWithParam<NotBase64Url> {};

TEST_P(NotBase64UrlText, IsRefused) {
  EXPECT_EQ(fromBase64Url(GetParam().text), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NotBase64UrlText,
    ::testing::Values(NotBase64Url{"PlainBase64Plus", "Zm+v"}, NotBase64Url{"PlainBase64Slash", "Zm/v"},
                      NotBase64Url{"Blank", "Zm9 v"}, NotBase64Url{"LoneLastCharacter", "Zm9vY"},
                      NotBase64Url{"PaddingInside", "Zg==Zm8"}, NotBase64Url{"PaddingOfAWrongLength", "Zm8=="},
                      NotBase64Url{"ThreePaddings", "Z==="}, NotBase64Url{"PercentEncoded", "Zm9v%3D"}),
    CaseName{});

const std::string kReplay =
    "zandorix-replay 1\n"
    "key 1193180 83 0\n"
    "clock 2386360 12:00:17.00\n";

// Alone, as the page's links have it, or beside the page's look.
TEST(LinkOfAReplay, GivesTheReplayBack) {
  const std::string encoded = base64Url(kReplay);
  for (const std::string& fragment :
       {std::string(kReplayFragment) + encoded, std::string(kReplayFragment) + encoded + "&look=green",
        "#look=crt&replay=" + encoded}) {
    const std::optional<Replay> replay = replayOfFragment(fragment);
    ASSERT_TRUE(replay.has_value()) << fragment;
    EXPECT_EQ(*replay, parseReplay(kReplay, "the replay")) << fragment;
  }
}

TEST(LinkOfAReplay, WithoutOneIsNone) {
  for (const char* fragment : {"", "#", "#replay", "#other=Zm9v", "#REPLAY=Zm9v", "#look=crt"}) {
    EXPECT_EQ(replayOfFragment(fragment), std::nullopt) << fragment;
  }
}

// A link's replay that cannot be played is named as the link's, and says
// what is wrong: the parser's own words where its text is not a replay.
TEST(LinkOfAReplay, ThatCannotBePlayedSaysWhy) {
  const struct {
    std::string fragment;
    std::string message;
  } cases[] = {
      {"#replay=", "the link's replay: the file is empty, not a replay"},
      {"#replay=Zm9v!", "the link's replay: the link is cut short or changed: not base64url"},
      {"#replay=" + base64Url(kReplay.substr(0, kReplay.size() - 8)),
       "the link's replay, line 3: a clock reading takes its time and the time of day as HH:MM:SS.CC"},
      {"#replay=" + base64Url("zandorix-replay 2\n"),
       "the link's replay, line 1: a replay of format version 2, newer than this zandorix plays (1)"},
  };
  for (const auto& row : cases) {
    try {
      replayOfFragment(row.fragment);
      ADD_FAILURE() << row.fragment << " gave a replay";
    } catch (const ReplayError& error) {
      EXPECT_EQ(error.what(), row.message) << row.fragment;
    }
  }
}

}  // namespace
}  // namespace zandorix
