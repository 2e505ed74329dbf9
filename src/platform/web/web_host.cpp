// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/web/web_host.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>

#include "console/screen.hpp"
#include "platform/host/screen_words.hpp"
#include "platform/host/speech_reading.hpp"
#include "platform/pixels/monitor_look.hpp"
#include "platform/pixels/picture_rect.hpp"
#include "platform/pixels/text_renderer.hpp"
#include "platform/web/page_keys.hpp"
#include "platform/web/replay_link.hpp"

// The page's side of the machine (page.js). A sleep of Infinity lasts until
// a key wakes it.
EM_ASYNC_JS(void, pageSleep, (double milliseconds, int mayEndLate),
            { await ZandorixPage.sleep(milliseconds, mayEndLate > 0); });
EM_JS(void, pagePresent, (const std::uint8_t* rgba, int width, int height, int ownSize),
      { ZandorixPage.present(rgba, width, height, ownSize > 0); });
EM_JS(void, pagePlace, (int x, int y, int width, int height, int smooth, int prescaleX, int prescaleY),
      { ZandorixPage.place(x, y, width, height, smooth > 0, prescaleX, prescaleY); });
EM_JS(void, pageAttach, (int present), { ZandorixPage.attach(present > 0); });
EM_JS(void, pageKeyWait, (int kind, const char* keys, const char* words, const char* newWords),
      { ZandorixPage.keyWait(kind, UTF8ToString(keys), UTF8ToString(words), UTF8ToString(newWords)); });
EM_JS(int, pageCanvasWidth, (), { return ZandorixPage.canvasWidth(); });
EM_JS(int, pageCanvasHeight, (), { return ZandorixPage.canvasHeight(); });
EM_JS(void, pageWake, (), { ZandorixPage.wake(); });
EM_JS(double, pageClockMs, (), { return ZandorixPage.now(); });
EM_JS(void, pageReplaying, (int replaying), { ZandorixPage.replaying(replaying > 0); });
EM_JS(int, pageSteady, (), { return ZandorixPage.steady() ? 1 : 0; });
// Which of the looks (their names, ", " between them) the page remembers
// from the player's last visit; -1 for none.
EM_JS(int, pageRememberedLook, (const char* names),
      { return ZandorixPage.rememberedLook(UTF8ToString(names).split(", ")); });
EM_JS(void, pageShowLook, (const char* name), { ZandorixPage.showLook(UTF8ToString(name)); });
EM_JS(void, pageSay, (const char* text), { ZandorixPage.say(UTF8ToString(text)); });

namespace zandorix {
namespace {

// A wait of the page that may end late (page.js) does so by this much at
// most: a millisecond more than asked, or a timer held back to 4 ms.
constexpr HostTime kLatestLateEnd = std::chrono::milliseconds(5);

// The most of an unknown look's name the page repeats when it refuses it.
constexpr std::size_t kLongestNameSaid = 16;

double millisecondsOf(HostTime span) {
  return std::chrono::duration<double, std::milli>(span).count();
}

// The page's keys as the PC's keystrokes; the key is kept from the browser
// (its default prevented) when the callback says so.
EM_BOOL onKeyDown(int /*type*/, const EmscriptenKeyboardEvent* event, void* machine) {
  const PageKeyAction action = actionForPageKey({.key = event->key,
                                                 .code = event->code,
                                                 .ctrl = event->ctrlKey != 0,
                                                 .alt = event->altKey != 0,
                                                 .shift = event->shiftKey != 0,
                                                 .meta = event->metaKey != 0,
                                                 .repeat = event->repeat != 0});
  if (action.typed) {
    static_cast<WebHost*>(machine)->typeOnPage(*action.typed);
  }
  return action.keptFromBrowser ? EM_TRUE : EM_FALSE;
}

// The host the page's own buttons and its room's changes go to.
WebHost* attachedHost = nullptr;

// What the page's keyWait takes for each kind of wait.
int pageKindOf(KeyWaitKind kind) {
  switch (kind) {
    case KeyWaitKind::anyKey:
      return 0;
    case KeyWaitKind::choice:
      return 1;
    case KeyWaitKind::lineEntry:
      return 2;
  }
  return 0;
}

}  // namespace
}  // namespace zandorix

// A key of the page's own buttons (or a tap on the picture): the code of a
// character key, as the PC gave it.
extern "C" EMSCRIPTEN_KEEPALIVE void zandorix_press_key(int code) {
  if (zandorix::attachedHost != nullptr && code > 0 && code < 256) {
    zandorix::attachedHost->typeOnPage(
        zandorix::TypedInput::of(zandorix::Keystroke::character(static_cast<std::uint8_t>(code))));
  }
}

// The page's room changed size.
extern "C" EMSCRIPTEN_KEEPALIVE void zandorix_place_picture() {
  if (zandorix::attachedHost != nullptr) {
    zandorix::attachedHost->placePicture();
  }
}

// The page's STEADY turned on or off.
extern "C" EMSCRIPTEN_KEEPALIVE void zandorix_set_steady(int steady) {
  if (zandorix::attachedHost != nullptr) {
    zandorix::attachedHost->setSteady(steady != 0);
  }
}

// The page's LOOK pressed: the next look.
extern "C" EMSCRIPTEN_KEEPALIVE void zandorix_next_look() {
  if (zandorix::attachedHost != nullptr) {
    zandorix::attachedHost->setLook(zandorix::nextLook(zandorix::attachedHost->look()));
  }
}

// The game's replay so far, as its file's text, for the page's SAVE REPLAY;
// valid until the game goes on.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zandorix_replay_text() {
  return zandorix::attachedHost != nullptr ? zandorix::attachedHost->keptReplay().c_str() : "";
}

// The same in base64url, for the link of the page's SHARE; valid until the
// next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zandorix_replay_link_text() {
  static std::string link;
  link = zandorix::attachedHost != nullptr ? zandorix::base64Url(zandorix::attachedHost->keptReplay()) : "";
  return link.c_str();
}

namespace zandorix {

HostTime WebHost::pageNow() {
  return std::chrono::duration_cast<HostTime>(std::chrono::duration<double, std::milli>(pageClockMs()));
}

WebHost::WebHost(GamePace& pace)
    : PacedHost(pace, PresentSchedule::CursorBlink::drawnByHost), canvasPixels_(PixelPicture::kPixelCount * 4) {
  keepReplay(kept_);
  schedule_.setSteady(pageSteady() != 0);
  const int remembered = pageRememberedLook(lookNameList().c_str());
  if (remembered >= 0 && static_cast<std::size_t>(remembered) < kMonitorLooks.size()) {
    look_ = kMonitorLooks[static_cast<std::size_t>(remembered)];
  }
  pageShowLook(std::string(lookName(look_)).c_str());
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKeyDown);
  attachedHost = this;
  pageAttach(1);  // which places the picture
}

WebHost::~WebHost() {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  pageAttach(0);
  attachedHost = nullptr;
}

void WebHost::playFromLink(const Replay& replay) {
  for (const ReplayRecord& record : replay) {
    kept_.keep(record);
  }
  playReplay(replay);
  showReplaying();
}

void WebHost::showReplaying() {
  if (replaying() != replayingShown_) {
    replayingShown_ = replaying();
    pageReplaying(replayingShown_ ? 1 : 0);
  }
}

void WebHost::keyWaitBegins(const KeyWait& wait, std::span<const ScreenArea> readFirst) {
  showReplaying();
  std::string keys;
  for (const std::string& key : distinctKeys(wait)) {
    keys += keys.empty() ? key : "\n" + key;
  }
  const std::string words = screen_ != nullptr ? screenWords(*screen_, readFirst) : std::string();
  const std::string newWords = spoken_.heard(words);
  pageKeyWait(pageKindOf(wait.kind), keys.c_str(), words.c_str(), newWords.c_str());
}

void WebHost::typeOnPage(const TypedInput& input) {
  type(input);
  pageWake();
}

void WebHost::setSteady(bool steady) {
  schedule_.setSteady(steady);
  pageWake();  // a still key wait sleeps with no timer: it presents again now
}

void WebHost::setLook(MonitorLook look) {
  look_ = look;
  pageShowLook(std::string(lookName(look_)).c_str());
  presentAgain();
}

void WebHost::askForLook(std::string_view name) {
  if (const std::optional<MonitorLook> look = lookNamed(name)) {
    setLook(*look);
    return;
  }
  const std::string said =
      name.size() > kLongestNameSaid ? std::string(name.substr(0, kLongestNameSaid)) + "..." : std::string(name);
  pageSay(("NO LOOK \"" + said + "\": " + lookNameList()).c_str());
}

void WebHost::placePicture() {
  plan_ = picturePlanIn(pageCanvasWidth(), pageCanvasHeight());
  pagePlace(plan_.target.x, plan_.target.y, plan_.target.width, plan_.target.height,
            plan_.scaling == PictureScaling::sharpBilinear ? 1 : 0, plan_.prescaleX, plan_.prescaleY);
  // The CRT is painted at the size it is shown at: a new size, a new painting.
  if (look_ == MonitorLook::crt && (plan_.target.width != shown_.width || plan_.target.height != shown_.height)) {
    presentAgain();
  }
}

void WebHost::presentAgain() {
  schedule_.forget();
  if (over_) {
    presentLast();
  } else {
    pageWake();  // a still key wait sleeps with no timer: it presents again now
  }
}

void WebHost::presentLast() {
  over_ = true;
  const HostTime current = hostNow();
  if (screen_ != nullptr && schedule_.changed(*screen_, current)) {
    present(current);
    schedule_.presented(*screen_, current);
  }
}

void WebHost::present(HostTime now) {
  const DisplayPhase phase = schedule_.phaseAt(now);
  if (look_ == MonitorLook::crt) {
    renderScreen(*screen_, phase, picture_);
    crt_.paint(picture_, plan_.target.width, plan_.target.height, shown_);
    showOnPage(shown_.pixels, shown_.width, shown_.height, true);
    return;
  }
  renderScreen(*screen_, phase, lookPalette(look_), picture_);
  showOnPage(picture_.pixels, PixelPicture::kWidth, PixelPicture::kHeight, false);
}

void WebHost::showOnPage(const std::vector<std::uint32_t>& pixels, int width, int height, bool ownSize) {
  if (pixels.empty()) {
    return;  // a room with no picture in it
  }
  canvasPixels_.resize(pixels.size() * 4);
  std::uint8_t* out = canvasPixels_.data();
  for (const std::uint32_t pixel : pixels) {
    *out++ = static_cast<std::uint8_t>(pixel >> 16);
    *out++ = static_cast<std::uint8_t>(pixel >> 8);
    *out++ = static_cast<std::uint8_t>(pixel);
    *out++ = 0xFF;
  }
  pagePresent(canvasPixels_.data(), width, height, ownSize ? 1 : 0);
}

void WebHost::sleepUntil(std::optional<HostTime> wakeAt, const WaitMoment& wait) {
  showReplaying();
  if (!wakeAt) {
    pageSleep(std::numeric_limits<double>::infinity(), 0);
    return;
  }
  // The game's pacing lies in the ends of its waits, which come on time to
  // the last step of the page's clock. Other wakes may come a little late,
  // sparing the page the many quick returns of an exact short wait: one for
  // the blink, the drawing or the sound where it cannot pass the wait's end,
  // and the end of a key wait but for the quick polls that follow a key (a
  // key ends the wait at once in any case).
  const HostTime sleep = std::max(*wakeAt - wait.now, HostTime::zero());
  const bool mayEndLate =
      *wakeAt < wait.end ? wait.end - wait.now >= sleep + kLatestLateEnd : wait.forKey && sleep >= kLatestLateEnd;
  pageSleep(millisecondsOf(sleep), mayEndLate ? 1 : 0);
}

}  // namespace zandorix
