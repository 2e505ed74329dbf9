// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

// zandorix: the slot machine in this terminal, or in a window of its own.

#include <getopt.h>
#include <unistd.h>

#include <langinfo.h>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "console/program_end.hpp"
#include "game/run_game.hpp"
#include "platform/audio/speaker_audio.hpp"
#include "platform/audio/wav_writer.hpp"
#include "platform/capture/render_replay.hpp"
#include "platform/host/game_pace.hpp"
#include "platform/host/play_game.hpp"
#include "platform/host/replay_file.hpp"
#include "platform/pixels/monitor_look.hpp"
#include "platform/speech/speech_dispatcher.hpp"
#include "platform/terminal/cast_recorder.hpp"
#include "platform/terminal/terminal_host.hpp"
#include "platform/version.hpp"
#include "platform/window/window_host.hpp"

namespace zandorix {
namespace {

constexpr int kExitUsage = 2;
// The options with no letter of their own: getopt_long gives their values,
// past any character's.
enum LongOnlyOption : int { kSteadyOption = 0x100, kSpeakOption, kLookOption };

struct Options {
  SpeakerAudioOptions sound;
  bool window = false;              // the VGA picture in a window rather than the terminal
  std::string replayPath;           // a replay to play back first
  std::string saveReplayPath;       // where the game's replay is kept as it goes
  std::string castPath;             // what the terminal shows, kept as an asciicast
  std::string gifPath;              // the window's picture of a replay, as a GIF
  bool steady = false;              // blinking cells and the cursor shown steadily
  bool speak = false;               // the screen read aloud at each wait for a key
  std::optional<MonitorLook> look;  // the monitor the window or the GIF shows the picture on

  // A replay rendered into files, with no terminal and no display.
  bool rendersReplay() const { return !replayPath.empty() && (!castPath.empty() || !gifPath.empty()); }
};

// The replay a game plays back and the file it keeps its own in.
struct Replays {
  Replay played;
  std::unique_ptr<ReplayFileWriter> kept;

  // Read before anything is drawn: a replay that cannot be played is
  // refused with what is wrong with it (ReplayError).
  static Replays of(const Options& options) {
    Replays replays;
    if (!options.replayPath.empty()) {
      replays.played = readReplayFile(options.replayPath);
    }
    return replays;
  }
  // Begun with the replay played back, so that it holds the whole game.
  void startKeeping(const Options& options) {
    if (!options.saveReplayPath.empty()) {
      kept = std::make_unique<ReplayFileWriter>(options.saveReplayPath, played);
    }
  }
  void applyTo(PacedHost& host) {
    if (!played.empty()) {
      host.playReplay(played);
    }
    if (kept) {
      host.keepReplay(*kept);
    }
  }
};

void printUsage(std::FILE* out) {
  std::fputs(
      "Usage: zandorix [OPTION]...\n"
      "Play ZANDORIX, the slot machine, in this terminal (80 x 25, UTF-8) or in a window.\n"
      "\n"
      "  -w, --window             play in a window that shows the VGA text screen\n"
      "  -m, --mute               play without sound\n"
      "  -r, --record=FILE        also record the sound as a WAV file\n"
      "  -s, --save-replay=FILE   keep the game's replay in FILE as it goes\n"
      "  -p, --replay=FILE        play the replay in FILE back, then play on from its end\n"
      "  -c, --cast=FILE          also keep what the terminal shows, as an 80 x 25 asciicast;\n"
      "                           with --replay, render the replay's instead, showing nothing\n"
      "  -g, --gif=FILE           with --replay, render the replay as the window shows it,\n"
      "                           into an animated GIF, showing nothing\n"
      "      --look=NAME          the monitor the window or the GIF shows the picture on:\n"
      "                           vga (the exact picture, the default), crt (scanlines and\n"
      "                           glow), or the monochrome green, amber or white; Ctrl+F11\n"
      "                           in the window steps through them\n"
      "      --steady             show blinking characters and the cursor steadily\n"
      "      --speak              read the screen aloud through the speech service at each\n"
      "                           wait for a key; F12 reads it all again (Ctrl+F12 in the\n"
      "                           window turns the speech on and off, --speak or not)\n"
      "  -h, --help               show this help and exit\n"
      "  -V, --version            show the version and exit\n"
      "\n"
      "Keys: type a bet and press Enter; P plays, Q quits; Ctrl+C ends the game anywhere.\n",
      out);
}

[[noreturn]] void failUsage(const std::string& message) {
  std::fprintf(stderr, "zandorix: %s\nTry 'zandorix --help' for more information.\n", message.c_str());
  std::exit(kExitUsage);
}

Options parseOptions(int argc, char** argv) {
  static const option kLongOptions[] = {
      {"window", no_argument, nullptr, 'w'},
      {"mute", no_argument, nullptr, 'm'},
      {"record", required_argument, nullptr, 'r'},
      {"help", no_argument, nullptr, 'h'},
      {"save-replay", required_argument, nullptr, 's'},
      {"replay", required_argument, nullptr, 'p'},
      {"cast", required_argument, nullptr, 'c'},
      {"gif", required_argument, nullptr, 'g'},
      {"version", no_argument, nullptr, 'V'},
      {"steady", no_argument, nullptr, kSteadyOption},
      {"speak", no_argument, nullptr, kSpeakOption},
      {"look", required_argument, nullptr, kLookOption},
      {nullptr, 0, nullptr, 0},
  };
  Options options;
  opterr = 0;
  for (;;) {
    int index = 0;
    const int option = getopt_long(argc, argv, ":wmr:s:p:c:g:hV", kLongOptions, &index);
    if (option == -1) {
      break;
    }
    switch (option) {
      case 'w':
        options.window = true;
        break;
      case 'm':
        options.sound.mute = true;
        break;
      case 'r':
        options.sound.recordPath = optarg;
        break;
      case 's':
        options.saveReplayPath = optarg;
        break;
      case 'p':
        options.replayPath = optarg;
        break;
      case 'c':
        options.castPath = optarg;
        break;
      case 'g':
        options.gifPath = optarg;
        break;
      case kSteadyOption:
        options.steady = true;
        break;
      case kSpeakOption:
        options.speak = true;
        break;
      case kLookOption:
        options.look = lookNamed(optarg);
        if (!options.look) {
          failUsage(std::string("no look named \"") + optarg + "\": the looks are " + lookNameList());
        }
        break;
      case 'h':
        printUsage(stdout);
        std::exit(0);
      case 'V':
        std::printf("zandorix %s\n", kVersion);
        std::exit(0);
      case ':':
        failUsage(std::string("option '") + argv[optind - 1] + "' needs an argument");
      default:
        failUsage(optopt != 0 ? std::string("unknown option '-") + static_cast<char>(optopt) + "'"
                              : std::string("unknown option '") + argv[optind - 1] + "'");
    }
  }
  if (optind < argc) {
    failUsage(std::string("unexpected argument '") + argv[optind] + "'");
  }
  if (!options.gifPath.empty() && options.replayPath.empty()) {
    failUsage("--gif renders a replay: give it one with --replay=FILE");
  }
  if (options.window && !options.castPath.empty()) {
    failUsage("--cast keeps what the terminal shows: it cannot go with --window");
  }
  if (options.window && options.rendersReplay()) {
    failUsage("--gif renders a replay with no window: it cannot go with --window");
  }
  if (options.rendersReplay() && !options.saveReplayPath.empty()) {
    failUsage("a replay rendered is not played: --save-replay cannot go with --gif or --cast and --replay");
  }
  if (options.look && !options.window && options.gifPath.empty()) {
    failUsage("--look is how the window or the GIF shows the picture: it needs --window, or --gif and --replay");
  }
  if (options.rendersReplay() && options.speak) {
    failUsage("a replay rendered is not played: --speak cannot go with --gif or --cast and --replay");
  }
  return options;
}

void checkTerminal() {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    std::fputs("zandorix: stdin and stdout must be a terminal: the game is played in one\n", stderr);
    std::exit(kExitUsage);
  }
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
    std::fprintf(stderr,
                 "zandorix: the locale's character set is %s, but the game's glyphs need UTF-8 "
                 "(try LANG=C.UTF-8)\n",
                 nl_langinfo(CODESET));
    std::exit(kExitUsage);
  }
}

// Says how the game ended, once the screen is given back, and gives the exit
// status: "*Break*" goes to the standard output, as the game printed it.
int reportEnd(const GameEnd& end) {
  if (end.failed) {
    std::fprintf(stderr, "zandorix: %s\n", end.message.c_str());
  } else if (!end.message.empty()) {
    std::fprintf(end.exitStatus == kExitAfterBreak ? stdout : stderr, "%s\n", end.message.c_str());
  }
  return end.exitStatus;
}

int playInTerminal(const Options& options, Replays& replays) {
  // The game's time, for the screen and the speaker alike.
  GamePace pace(steadyHostNow());
  // The recording, the replay and the cast first, so that a file that
  // cannot be written is told of before the terminal is taken over.
  std::optional<SpeakerAudio> speaker;
  std::optional<CastRecorder> cast;
  // The speech service reached before the terminal is taken over, so that
  // its absence is told on a terminal still the shell's.
  SpeechDispatcher speech;
  const bool speaks = options.speak && speech.connect();
  std::optional<TerminalHost> terminal;
  try {
    speaker.emplace(pace, options.sound);
    replays.startKeeping(options);
    if (!options.castPath.empty()) {
      cast.emplace(options.castPath);
    }
    terminal.emplace(pace, cast ? &*cast : nullptr);
  } catch (const RecordingError& error) {
    std::fprintf(stderr, "zandorix: %s\n", error.what());
    return kExitUsage;
  } catch (const CastError& error) {
    std::fprintf(stderr, "zandorix: %s\n", error.what());
    return kExitUsage;
  } catch (const ReplayError& error) {
    std::fprintf(stderr, "zandorix: %s\n", error.what());
    return kExitUsage;
  } catch (const TerminalError& error) {
    std::fprintf(stderr, "zandorix: %s\n", error.what());
    return kExitUsage;
  }
  replays.applyTo(*terminal);
  if (options.steady) {
    terminal->showSteady();
  }
  if (speaks) {
    terminal->setSpeech(&speech, true);
  }
  // SDL's sound is set up, tended and closed on this thread, from the
  // terminal's waits; the terminal rings its own bell.
  return playGame(*terminal, *speaker, &*speaker, runGame, [&](const GameEnd& end) {
    std::optional<std::string> castFailure;
    try {
      terminal->restore();  // completes the cast
    } catch (const CastError& error) {
      castFailure = error.what();
    }
    speaker.reset();  // completes the recording
    if (terminal->hungUp()) {
      std::signal(SIGHUP, SIG_DFL);
      std::raise(SIGHUP);
    }
    const int status = reportEnd(end);
    if (castFailure) {
      // The game ended well, but the cast is lost: not a success.
      std::fprintf(stderr, "zandorix: %s\n", castFailure->c_str());
      return status == 0 ? kExitAfterError : status;
    }
    return status;
  });
}

int playInWindow(const Options& options, Replays& replays) {
  GamePace pace(steadyHostNow());
  SpeechDispatcher speech;
  // The window first: without a display nothing else is started, and no
  // recording is begun.
  std::optional<WindowHost> window;
  try {
    window.emplace(pace, options.look.value_or(MonitorLook::vga));
  } catch (const WindowError& error) {
    std::fprintf(stderr, "zandorix: %s\n", error.what());
    return kExitUsage;
  }
  std::optional<SpeakerAudio> speaker;
  try {
    speaker.emplace(pace, options.sound);
    replays.startKeeping(options);
  } catch (const RecordingError& error) {
    window.reset();
    std::fprintf(stderr, "zandorix: %s\n", error.what());
    return kExitUsage;
  } catch (const ReplayError& error) {
    window.reset();
    std::fprintf(stderr, "zandorix: %s\n", error.what());
    return kExitUsage;
  }
  replays.applyTo(*window);
  if (options.steady) {
    window->showSteady();
  }
  // Ctrl+F12 turns the speech on (and so reaches the service) even without
  // --speak, for a player started from the desktop's menu.
  window->setSpeech(&speech, options.speak && speech.connect());
  // The window has no bell: the sound device beeps for it. The window
  // closes before the sound stops: the last of SDL goes with the sound
  // device.
  return playGame(*window, *speaker, &*speaker, runGame, [&](const GameEnd& end) {
    window->close();
    speaker.reset();  // completes the recording
    return reportEnd(end);
  });
}

// A replay rendered on virtual time into the captures asked for: no
// terminal, no display, no sound device.
int renderInFiles(const Options& options, const Replays& replays) {
  try {
    return renderReplay(replays.played, runGame,
                        ReplayCaptures{.gifPath = options.gifPath,
                                       .castPath = options.castPath,
                                       .recordPath = options.sound.recordPath,
                                       .steady = options.steady,
                                       .look = options.look.value_or(MonitorLook::vga)});
  } catch (const CaptureError& error) {
    std::fprintf(stderr, "zandorix: %s\n", error.what());
    return kExitUsage;
  }
}

}  // namespace
}  // namespace zandorix

int main(int argc, char** argv) {
  const zandorix::Options options = zandorix::parseOptions(argc, argv);
  zandorix::Replays replays;
  try {
    replays = zandorix::Replays::of(options);
  } catch (const zandorix::ReplayError& error) {
    std::fprintf(stderr, "zandorix: %s\n", error.what());
    return zandorix::kExitUsage;
  }
  if (options.rendersReplay()) {
    return zandorix::renderInFiles(options, replays);
  }
  if (options.window) {
    return zandorix::playInWindow(options, replays);
  }
  zandorix::checkTerminal();
  return zandorix::playInTerminal(options, replays);
}
