// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/terminal/cast_recorder.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/screen.hpp"
#include "platform/terminal/strict_json.hpp"

namespace zandorix {
namespace {

using std::chrono::milliseconds;
using testing::JsonValue;

// A cast's event: its time as written, and the bytes it carries.
struct Event {
  std::string seconds;
  std::string bytes;
};

struct Cast {
  JsonValue header;
  std::vector<Event> events;

  std::string allBytes() const {
    std::string bytes;
    for (const Event& event : events) {
      bytes += event.bytes;
    }
    return bytes;
  }
};

class CastRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = ::testing::TempDir() + "cast_recorder_test_" + std::to_string(::getpid()) + ".cast";
    // The title's frame and its red panel, as the game draws them.
    screen_.fill(Cell{' ', 7, 0, false});
    screen_.setRun(2, 2, "\xc9\xcd\xcd\xbb", Cell{' ', 8, 7, false});
    screen_.setRun(5, 10, "\xc9\xb0\xb2", Cell{' ', 15, 4, false});
    screen_.setRun(21, 24, "*", Cell{' ', 4, 7, true});
  }
  void TearDown() override { std::remove(path_.c_str()); }

  // The file as asciinema reads it: a header object, then one event array a
  // line, each strictly JSON; a fault fails the test.
  Cast readCast() const {
    std::ifstream file(path_, std::ios::binary);
    std::string line;
    Cast cast;
    EXPECT_TRUE(std::getline(file, line));
    std::optional<JsonValue> header = testing::parseStrictJson(line);
    EXPECT_TRUE(header && header->kind == JsonValue::Kind::object) << line;
    if (header) {
      cast.header = *header;
    }
    while (std::getline(file, line)) {
      const std::optional<JsonValue> event = testing::parseStrictJson(line);
      const bool isEvent = event && event->kind == JsonValue::Kind::array && event->items.size() == 3 &&
                           event->items[0].isNumber() && event->items[1].isString() && event->items[1].text == "o" &&
                           event->items[2].isString();
      EXPECT_TRUE(isEvent) << line;
      if (isEvent) {
        cast.events.push_back(Event{event->items[0].text, event->items[2].text});
      }
    }
    return cast;
  }

  std::string fileText() const {
    std::ifstream file(path_, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  std::string path_;
  Screen screen_;
};

TEST_F(CastRecorderTest, ItsHeaderTellsOfAnXtermOf80By25) {
  const std::time_t before = std::time(nullptr);
  CastRecorder(path_).finish(milliseconds(0));
  const std::time_t after = std::time(nullptr);
  const Cast cast = readCast();
  const JsonValue& header = cast.header;
  ASSERT_EQ(header.names, (std::vector<std::string>{"version", "width", "height", "timestamp", "env"}));
  for (const char* number : {"version", "width", "height", "timestamp"}) {
    EXPECT_TRUE(header.member(number)->isNumber()) << number;
  }
  EXPECT_EQ(header.member("version")->text, "2");
  EXPECT_EQ(header.member("width")->text, "80");
  EXPECT_EQ(header.member("height")->text, "25");
  const long long timestamp = std::stoll(header.member("timestamp")->text);
  EXPECT_GE(timestamp, before);
  EXPECT_LE(timestamp, after);
  const JsonValue& env = *header.member("env");
  ASSERT_EQ(env.names, std::vector<std::string>{"TERM"});
  EXPECT_EQ(env.items[0].text, "xterm-256color");
}

TEST_F(CastRecorderTest, APlayIsTheTerminalTakenOverItsPicturesAndItsGivingBack) {
  {
    CastRecorder cast(path_);
    cast.present(screen_, true, milliseconds(5));
    cast.present(screen_, true, milliseconds(15));  // nothing changed: nothing written
    cast.present(screen_, false, milliseconds(20));
    cast.ringBell(milliseconds(25));
    cast.finish(milliseconds(1234));
    cast.present(screen_, true, milliseconds(1300));  // after the end: nothing
  }
  const Cast cast = readCast();
  ASSERT_EQ(cast.events.size(), 5U);
  // The alternate screen, then the whole first picture, at the first's time.
  EXPECT_EQ(cast.events[0].seconds, "0.005000");
  EXPECT_EQ(cast.events[0].bytes, "\x1b[?1049h\x1b[22;0;0t");
  EXPECT_EQ(cast.events[1].seconds, "0.005000");
  const std::string& first = cast.events[1].bytes;
  // The cube's and the grey ramp's colours: dark grey on light grey, white
  // on red, the code page's glyphs in UTF-8.
  EXPECT_NE(first.find("\x1b[2;1H \x1b[48;5;248m\x1b[38;5;240m╔══╗"), std::string::npos) << first;
  EXPECT_NE(first.find("\x1b[48;5;124m\x1b[38;5;231m╔░▓"), std::string::npos) << first;
  EXPECT_NE(first.find("\x1b[38;5;124m*"), std::string::npos) << first;
  // The blink's hidden phase: the asterisk alone gives way to a blank on
  // its grey.
  EXPECT_EQ(cast.events[2].seconds, "0.020000");
  EXPECT_EQ(cast.events[2].bytes, "\x1b[21;24H\x1b[48;5;248m ");
  EXPECT_EQ(cast.events[3].seconds, "0.025000");
  EXPECT_EQ(cast.events[3].bytes, "\x07");
  EXPECT_EQ(cast.events[4].seconds, "1.234000");
  EXPECT_EQ(cast.events[4].bytes, "\x18\x1b(B\x1b[m\x1b[39;49m\x1b[0 q\x1b[?12l\x1b[?25h\x1b[?1049l\x1b[23;0;0t");
}

TEST_F(CastRecorderTest, ControlsAreEscapedAndGlyphsWrittenAsUtf8) {
  {
    CastRecorder cast(path_);
    cast.present(screen_, true, milliseconds(0));
    cast.finish(milliseconds(1));
  }
  const std::string text = fileText();
  EXPECT_NE(text.find("\\u001b[2;1H"), std::string::npos);
  EXPECT_NE(text.find("╔══╗"), std::string::npos);
  EXPECT_NE(text.find("\"\\u0018\\u001b(B"), std::string::npos);
  // Nothing raw below the space but the lines' ends.
  for (const char byte : text) {
    EXPECT_TRUE(static_cast<unsigned char>(byte) >= 0x20 || byte == '\n') << static_cast<int>(byte);
  }
}

// The VGA's blinking shapes, or a steady screen's steady ones (DECSCUSR 4
// and 2), xterm's cursor blinking by its own setting no more.
TEST_F(CastRecorderTest, TheCursorGoesToItsCellInItsShapeSentWhenItChanges) {
  struct ShapeCase {
    bool steady;
    const char* underline;
    const char* lowerHalf;
  };
  for (const ShapeCase& shapes : {ShapeCase{false, "\x1b[3 q", "\x1b[1 q"}, ShapeCase{true, "\x1b[4 q", "\x1b[2 q"}}) {
    Screen screen = screen_;
    {
      CastRecorder cast(path_);
      if (shapes.steady) {
        cast.showSteady();
      }
      cast.present(screen, true, milliseconds(0));
      screen.placeCursor(22, 44);
      screen.markCursor(CursorMark::underline);
      cast.present(screen, true, milliseconds(10));
      screen.placeCursor(22, 45);
      cast.present(screen, true, milliseconds(20));
      screen.markCursor(CursorMark::lowerHalf);
      cast.present(screen, true, milliseconds(30));
      screen.markCursor(CursorMark::hidden);
      cast.present(screen, true, milliseconds(40));
    }
    const Cast cast = readCast();
    ASSERT_EQ(cast.events.size(), 6U);
    EXPECT_EQ(cast.events[2].bytes, std::string("\x1b[22;44H\x1b[?12l\x1b[?25h") + shapes.underline);
    EXPECT_EQ(cast.events[3].bytes, " ");  // the shortest way one cell on: its blank again
    EXPECT_EQ(cast.events[4].bytes, shapes.lowerHalf);
    EXPECT_EQ(cast.events[5].bytes, "\x1b[?25l");
  }
}

TEST_F(CastRecorderTest, TimesNeverGoBack) {
  Screen changing = screen_;
  {
    CastRecorder cast(path_);
    const long long times_ms[] = {30, 10, 10, 45, 44, 2000, 1999};
    int row = 1;
    for (const long long time_ms : times_ms) {
      changing.setRun(++row, 60, "X", Cell{' ', 15, 1, false});
      cast.present(changing, true, milliseconds(time_ms));
    }
    cast.finish(milliseconds(100));
  }
  std::vector<std::string> seconds;
  for (const Event& event : readCast().events) {
    seconds.push_back(event.seconds);
  }
  EXPECT_EQ(seconds, (std::vector<std::string>{"0.030000", "0.030000", "0.030000", "0.030000", "0.045000", "0.045000",
                                               "2.000000", "2.000000", "2.000000"}));
}

TEST_F(CastRecorderTest, ACastNeverFinishedPlaysUpToItsLastEvent) {
  {
    CastRecorder cast(path_);
    cast.present(screen_, true, milliseconds(7));
  }
  const Cast cast = readCast();
  ASSERT_EQ(cast.events.size(), 2U);
  EXPECT_EQ(cast.allBytes().find("\x1b[?1049l"), std::string::npos);
  EXPECT_EQ(fileText().back(), '\n');
}

// A file that may grow no larger than `bytes` while it stands, as a full
// disk would have it: writes beyond fail (EFBIG), rather than raise SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limited = old_;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int);
};

TEST_F(CastRecorderTest, AWriteThatFailsMidwayIsToldAtTheEndAndLeavesWholeLines) {
  std::optional<std::string> failure;
  {
    const FileSizeLimit limit(8192);
    CastRecorder cast(path_);
    Screen changing = screen_;
    for (int frame = 0; frame < 40; ++frame) {
      changing.fill(Cell{' ', 7, static_cast<std::uint8_t>(frame % 8), false});
      cast.present(changing, true, milliseconds(10 * frame));
    }
    try {
      cast.finish(milliseconds(400));
    } catch (const CastError& error) {
      failure = error.what();
    }
  }
  EXPECT_EQ(failure, "cannot write the cast to '" + path_ + "': File too large");
  // The line that the failure cut short is gone: what is left is a cast.
  EXPECT_LE(fileText().size(), 8192U);
  EXPECT_GE(readCast().events.size(), 2U);
}

TEST(CastRecorderFile, AFileThatCannotBeWrittenIsNamedWithWhy) {
  const struct {
    std::string path;
    std::string why;
  } cases[] = {
      {"/nonexistent-directory/play.cast", "No such file or directory"},
      {"/dev/full", "No space left on device"},
  };
  for (const auto& unwritable : cases) {
    SCOPED_TRACE(unwritable.path);
    try {
      CastRecorder cast(unwritable.path);
      ADD_FAILURE() << "no error";
    } catch (const CastError& error) {
      EXPECT_EQ(std::string(error.what()), "cannot write the cast to '" + unwritable.path + "': " + unwritable.why);
    }
  }
}

}  // namespace
}  // namespace zandorix
