// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "console/screen.hpp"
#include "platform/host/blink_rhythm.hpp"
#include "platform/host/game_pace.hpp"

namespace zandorix {

// What a wait does next, as the schedule decides it.
struct WaitStep {
  enum class Kind {
    present,  // present the screen, then ask again
    keyCame,  // a key ends the wait
    reached,  // the wait's end has come
    sleep,    // sleep until `wakeAt`, or until an event comes
  };
  Kind kind = Kind::sleep;
  // Only for sleep: when to wake by the clock; none when nothing can change
  // until an event (a key, a resize, a signal, the display's own) comes.
  std::optional<HostTime> wakeAt;

  friend bool operator==(const WaitStep&, const WaitStep&) = default;
};

// One wait of the game as the host sees it.
struct WaitMoment {
  HostTime now{};                  // the host's clock
  HostTime end = HostTime::max();  // when the wait's deadline comes; max for none
  bool forKey = false;             // a key ends it early
  bool keyTyped = false;           // a key is waiting to be taken
  bool pause = false;              // a key wait, or a pause in the drawing (see isPause)
  // The display cannot take a picture yet (a slow terminal still takes the
  // one before): a change waits, and the host wakes when it can take one.
  bool displayBusy = false;
};

// When a front-end presents the screen and when it wakes, decided from what
// it is handed; it reads no clock and draws nothing.
//
// The picture shown is the screen's until the screen's revision moves on, or
// a blink that is on screen turns (the blinking characters, and for a host
// that draws the cursor mark itself, the mark), or the host says the picture
// was lost (forget). Presenting records what was shown. A changed picture is
// presented at once when the game pauses or waits for a key, and at most
// every kDrawingInterval while it draws (a printed text costs it under a
// millisecond); while the host is behind the game's time, only every
// kBehindInterval, so that it catches up rather than falls further behind. Nothing wakes the host when nothing can
// change: a still screen at a key wait sleeps until an event.
class PresentSchedule {
 public:
  static constexpr std::chrono::milliseconds kDrawingInterval{10};
  // A host behind the game's time (its presents slower than the drawing)
  // presents no drawing until it has caught up, but for one picture this
  // often, so that the slowest display still shows the spin move.
  static constexpr std::chrono::milliseconds kBehindInterval{100};
  // A wait this long or longer is a pause in the drawing. The later spins end
  // every frame with a counting pause of 4 or 8 ms, so each frame is shown whole.
  static constexpr std::chrono::milliseconds kPauseInDrawing{2};

  enum class CursorBlink { terminalsOwn, drawnByHost };
  // Blink phases count from host time `start`, the display's start.
  PresentSchedule(HostTime start, CursorBlink cursorBlink) : start_(start), cursorBlink_(cursorBlink) {}

  // Whether a wait from `now` to `end` is a pause rather than drawing.
  static bool isPause(HostTime now, HostTime end, bool forKey) {
    return forKey || end == HostTime::max() || end - now >= kPauseInDrawing;
  }

  // The next step of a wait: present, end, or sleep.
  WaitStep next(const Screen& screen, const WaitMoment& wait) const;
  // Whether the picture shown is no longer the screen at `now`.
  bool changed(const Screen& screen, HostTime now) const;
  // The blink phase the picture shows at `now`: for a steady screen, always
  // the blink's shown phase.
  DisplayPhase phaseAt(HostTime now) const { return steady_ ? DisplayPhase{} : displayPhaseAt(now - start_); }
  // A steady screen, for players whom flashing hurts: the blinking
  // characters and the cursor mark shown steadily, and no wake for a blink.
  // Turned on or off in play, the picture is presented again.
  void setSteady(bool steady) {
    if (steady != steady_) {
      steady_ = steady;
      forget();
    }
  }

  // The host presented `screen` at `now`, in the phase of that moment.
  void presented(const Screen& screen, HostTime now);
  // The picture shown is lost (the terminal resized or resumed, the window
  // exposed): the next step presents again.
  void forget() { presentedOnce_ = false; }

 private:
  bool cursorMarkBlinks(const Screen& screen) const;
  std::optional<HostTime> nextTurn(const Screen& screen, HostTime now) const;

  HostTime start_;
  CursorBlink cursorBlink_;
  bool steady_ = false;
  bool presentedOnce_ = false;
  std::uint64_t presentedRevision_ = 0;
  DisplayPhase presentedPhase_{};
  HostTime lastPresent_{};
  bool screenBlinks_ = false;  // the screen presented has blinking cells
};

}  // namespace zandorix
