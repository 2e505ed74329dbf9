// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/terminal/cast_recorder.hpp"

#include <ctime>
#include <utility>

namespace zandorix {
namespace {

// The entry is read before the file is made: a cast that cannot be
// recorded leaves no file behind.
TerminalAbilities castTerminal(const std::string& path) {
  try {
    return namedTerminalAbilities(CastRecorder::kTerminalType);
  } catch (const TerminalError& error) {
    throw CastError("cannot write the cast to '" + path + "': " + error.what());
  }
}

}  // namespace

CastRecorder::CastRecorder(const std::string& path) : CastRecorder(castTerminal(path), path) {}

CastRecorder::CastRecorder(TerminalAbilities abilities, const std::string& path)
    : enterBytes_(std::move(abilities.enterBytes)),
      restoreBytes_(std::move(abilities.restoreBytes)),
      bellBytes_(std::move(abilities.bellBytes)),
      writer_(std::move(abilities.controls)),
      picture_(std::move(abilities.style)),
      file_(path, CastHeader{.width = kColumns,
                             .height = kRows,
                             .timestamp = static_cast<std::int64_t>(std::time(nullptr)),
                             .terminalType = kTerminalType}) {
  picture_.resize(kRows, kColumns);
}

void CastRecorder::takeOver(std::chrono::nanoseconds time) {
  if (!takenOver_) {
    takenOver_ = true;
    file_.output(time, enterBytes_);
  }
}

void CastRecorder::present(const Screen& screen, bool blinkShown, std::chrono::nanoseconds time) {
  if (finished_) {
    return;
  }
  takeOver(time);
  std::string bytes = writer_.update(picture_.draw(screen, blinkShown));
  bytes += picture_.cursorShapeChange(screen.cursorMark());
  file_.output(time, bytes);
}

void CastRecorder::ringBell(std::chrono::nanoseconds time) {
  if (finished_) {
    return;
  }
  takeOver(time);
  file_.output(time, bellBytes_);
}

void CastRecorder::finish(std::chrono::nanoseconds time) {
  if (finished_) {
    return;
  }
  takeOver(time);
  finished_ = true;
  file_.output(time, restoreBytes_);
  file_.close();
}

}  // namespace zandorix
