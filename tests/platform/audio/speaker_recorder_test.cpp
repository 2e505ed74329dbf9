// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/audio/speaker_recorder.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio/sample_clock.hpp"
#include "platform/audio/sound_measure.hpp"
#include "platform/audio/wav_writer.hpp"
#include "platform/headless/headless_host.hpp"
#include "sounds/sound_effects.hpp"

namespace zandorix {
namespace {

using namespace sound_measure;

std::uint32_t littleEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
  }
  return value;
}

struct WavFile {
  std::uint32_t riffSize = 0;
  std::uint32_t formatSize = 0;
  std::uint32_t format = 0;
  std::uint32_t channels = 0;
  std::uint32_t sampleRateHz = 0;
  std::uint32_t bytesPerSecond = 0;
  std::uint32_t bytesPerFrame = 0;
  std::uint32_t bitsPerSample = 0;
  std::uint32_t dataSize = 0;
  std::vector<std::int16_t> samples;
};

WavFile readWav(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  EXPECT_GE(bytes.size(), 44U);
  if (bytes.size() < 44) {
    return {};
  }
  EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
  EXPECT_EQ(std::memcmp(bytes.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(std::memcmp(bytes.data() + 36, "data", 4), 0);
  WavFile wav{littleEndian(bytes, 4, 4),  littleEndian(bytes, 16, 4),
              littleEndian(bytes, 20, 2), littleEndian(bytes, 22, 2),
              littleEndian(bytes, 24, 4), littleEndian(bytes, 28, 4),
              littleEndian(bytes, 32, 2), littleEndian(bytes, 34, 2),
              littleEndian(bytes, 40, 4), {}};
  for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
    wav.samples.push_back(static_cast<std::int16_t>(littleEndian(bytes, at, 2)));
  }
  return wav;
}

class Recording : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove(path); }

  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("zandorix-" + std::to_string(getpid()) + "-" +
                                      ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".wav");
};

TEST_F(Recording, TheHeaderDescribesMonoSixteenBitPcm) {
  const std::vector<std::int16_t> written{0, 1, -1, 32'767, -32'768, 1'234, -4'321};
  {
    WavWriter wav(path.string(), 48'000);
    wav.append(written);
  }
  const WavFile wav = readWav(path);
  EXPECT_EQ(wav.riffSize, 36U + 14U);
  EXPECT_EQ(wav.formatSize, 16U);
  EXPECT_EQ(wav.format, 1U);
  EXPECT_EQ(wav.channels, 1U);
  EXPECT_EQ(wav.sampleRateHz, 48'000U);
  EXPECT_EQ(wav.bytesPerSecond, 96'000U);
  EXPECT_EQ(wav.bytesPerFrame, 2U);
  EXPECT_EQ(wav.bitsPerSample, 16U);
  EXPECT_EQ(wav.dataSize, 14U);
  EXPECT_EQ(wav.samples, written);
}

TEST_F(Recording, AFileCutShortIsValidUpToTheLastHalfSecond) {
  WavWriter wav(path.string(), 48'000);
  const std::vector<std::int16_t> second(48'000, 7);
  wav.append(second);
  wav.append(std::vector<std::int16_t>(100, 9));
  // Read while the writer is still open, as after a death by signal.
  const WavFile cut = readWav(path);
  EXPECT_EQ(cut.dataSize, 2U * 48'000U);
  EXPECT_GE(cut.samples.size(), 48'000U);
}

TEST_F(Recording, AFileThatCannotBeWrittenIsNamedInTheError) {
  // A file that cannot be created, and one that opens but takes nothing.
  for (const std::string& badPath : {(path / "no-such-folder" / "sound.wav").string(), std::string("/dev/full")}) {
    try {
      SpeakerRecorder recorder(badPath);
      ADD_FAILURE() << "no error for " << badPath;
    } catch (const RecordingError& error) {
      EXPECT_NE(std::string(error.what()).find("'" + badPath + "'"), std::string::npos) << error.what();
    }
  }
}

TEST_F(Recording, TheRecordingIsTheRenderedTimelineSampleForSample) {
  const std::vector<ToneEvent> tones{{946, 3, 33}, {779, 36, 33}, {18, 69, 10}, {2'000, 90, 4}};
  {
    SpeakerRecorder recorder(path.string());
    for (const ToneEvent& tone : tones) {
      // Each tone is queued during the period before it starts.
      recorder.toneScheduled(tone, startOfPeriod(tone.startPeriod - 1));
    }
  }
  const WavFile wav = readWav(path);
  const std::vector<std::int16_t> expected = render(tones, sampleAtPeriod(94));
  EXPECT_EQ(wav.samples, expected);
  EXPECT_EQ(wav.dataSize, 2 * expected.size());
}

// The ring of the game's bells, played by the speaker on the test host and
// recorded: measured from the file, seven one-tick tones (33 periods each)
// alternating 1,261 and 1,532 Hz, back to back.
TEST_F(Recording, TheHighRingMeasuredFromTheFile) {
  HeadlessHost headless;
  headless.run([](Machine& machine) { ringHigh(machine); });
  ASSERT_EQ(headless.tones().size(), 7U);
  {
    SpeakerRecorder recorder(path.string());
    for (const ToneEvent& tone : headless.tones()) {
      recorder.toneScheduled(tone, startOfPeriod(tone.startPeriod - 1));
    }
  }
  const WavFile wav = readWav(path);
  const std::int64_t firstPeriod = headless.tones().front().startPeriod;

  const Span sounding = soundingSpan(wav.samples);
  EXPECT_EQ(sounding.first, sampleAtPeriod(firstPeriod));
  EXPECT_EQ(sounding.end, sampleAtPeriod(firstPeriod + std::int64_t{7} * 33));
  EXPECT_EQ(static_cast<std::int64_t>(wav.samples.size()), sounding.end);

  // Where each tone begins, from the change in the spacing of the zero
  // crossings (known to within half a cycle), and so how long each lasts.
  const std::vector<double> crossings = zeroCrossings(wav.samples, sounding.first, sounding.end);
  const auto halfCycle = [](int tone) { return kSampleRateHz / (1'193'180.0 / (tone % 2 == 0 ? 946 : 779)) / 2; };
  std::vector<double> boundaries{static_cast<double>(sounding.first)};
  bool lastWasNew = false;
  for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
    const int nextTone = static_cast<int>(boundaries.size());
    const bool isNew = nextTone < 7 && std::abs(crossings[i + 1] - crossings[i] - halfCycle(nextTone)) < 0.5;
    if (isNew && !lastWasNew && i > 0) {
      boundaries.push_back(crossings[i]);  // the crossing that opens the first half cycle of the next tone
    }
    lastWasNew = isNew;
  }
  boundaries.push_back(static_cast<double>(sounding.end));
  ASSERT_EQ(boundaries.size(), 8U);
  for (int tone = 0; tone < 7; ++tone) {
    const double expectedSamples = 33 * 2'048 * 48'000.0 / 1'193'180.0;  // 2,718.9
    const auto start = static_cast<std::int64_t>(boundaries[static_cast<std::size_t>(tone)]);
    const auto end = static_cast<std::int64_t>(boundaries[static_cast<std::size_t>(tone) + 1]);
    EXPECT_NEAR(static_cast<double>(end - start), expectedSamples, 2 * halfCycle(0)) << "tone " << tone;
    const double expectedHz = 1'193'180.0 / (tone % 2 == 0 ? 946 : 779);
    EXPECT_NEAR(frequencyFromCrossings(wav.samples, start + 60, end - 60, kSampleRateHz), expectedHz, 1.5)
        << "tone " << tone;
  }
}

}  // namespace
}  // namespace zandorix
