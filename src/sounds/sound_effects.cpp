// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "sounds/sound_effects.hpp"

namespace zandorix {
namespace {

// Seven one-tick tones alternating between two pitches, low pitch first and last.
void ring(Machine& machine, int lowHz, int highHz) {
  for (int tone = 0; tone < 7; ++tone) {
    machine.speaker.tone(tone % 2 == 0 ? lowHz : highHz, 1);
  }
}

}  // namespace

void fogHorn(Machine& machine) {
  float count = 0;
  machine.speaker.tone(65, 10);
  machine.countingPause(count, 100);
  machine.speaker.tone(40, 20);
}

void oneNote(Machine& machine) {
  machine.speaker.tone(1750, 2);
}

void twoNotesSame(Machine& machine) {
  float count = 0;
  machine.speaker.tone(790, 1);
  machine.countingPause(count, 500);
  machine.speaker.tone(790, 1);
}

void ringLow(Machine& machine) {
  ring(machine, 260, 430);
}

void ringHigh(Machine& machine) {
  ring(machine, 1260, 1530);
}

}  // namespace zandorix
