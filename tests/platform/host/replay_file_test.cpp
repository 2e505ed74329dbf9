// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/host/replay_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zandorix {
namespace {

class ReplayFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "replay_file_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  static std::string contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  std::string directory_;
};

// Each record is in the file as soon as it is kept, with nothing to close:
// a game killed then leaves its replay good up to there.
TEST_F(ReplayFile, HoldsEachRecordAsSoonAsItIsKept) {
  const std::string path = directory_ + "/game.zrp";
  ReplayFileWriter writer(path, {ReplayRecord::keyAt(GameTime{7}, Keystroke::character('y'))});
  EXPECT_EQ(readReplayFile(path).size(), 1U);
  writer.keep(ReplayRecord::clockAt(GameTime{9}, {12, 0, 0, 50}));
  EXPECT_EQ(contents(path), "zandorix-replay 1\nkey 7 121 0\nclock 9 12:00:00.50\n");
}

// Played back into itself, a replay loses nothing: it is whole in its place
// before the game goes on, and the game's keys follow it.
TEST_F(ReplayFile, PlayedBackIntoItselfKeepsItsRecords) {
  const std::string path = directory_ + "/game.zrp";
  { ReplayFileWriter first(path, {ReplayRecord::refusedAt(GameTime{3})}); }
  const Replay before = readReplayFile(path);
  ReplayFileWriter again(path, before);
  again.keep(ReplayRecord::refusedAt(GameTime{4}));
  EXPECT_EQ(readReplayFile(path), (Replay{ReplayRecord::refusedAt(GameTime{3}), ReplayRecord::refusedAt(GameTime{4})}));
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(
      status.st_mode & 0777, 0666 &
                                 ~[] {
                                   const mode_t mask = ::umask(0);
                                   ::umask(mask);
                                   return mask;
                                 }())
      << "made as any file the player makes";
}

TEST_F(ReplayFile, RefusesWhatCannotBeReadOrWritten) {
  const auto failure = [](const auto& action) -> std::string {
    try {
      action();
    } catch (const ReplayError& error) {
      return error.what();
    }
    return "no error";
  };
  const std::string missing = directory_ + "/none/game.zrp";
  EXPECT_EQ(failure([&] { readReplayFile(missing); }), missing + ": cannot read the replay: No such file or directory");
  EXPECT_EQ(failure([&] { ReplayFileWriter(missing, {}); }),
            missing + ": cannot write the replay: No such file or directory");
  EXPECT_EQ(failure([&] { readReplayFile(directory_); }), directory_ + ": cannot read the replay: Is a directory");
  const std::string empty = directory_ + "/empty.zrp";
  std::ofstream(empty).close();
  EXPECT_EQ(failure([&] { readReplayFile(empty); }), empty + ": the file is empty, not a replay");
}

}  // namespace
}  // namespace zandorix
