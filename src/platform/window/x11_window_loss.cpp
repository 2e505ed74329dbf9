// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/window/x11_window_loss.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>
#include <csignal>
#include <cstdio>

namespace zandorix {
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using SetIOErrorHandler = XIOErrorHandler (*)(XIOErrorHandler);
using SetIOErrorExitHandler = void (*)(Display*, XIOErrorExitHandler, void*);

// Xlib calls its error handler on the thread whose request failed: SDL's
// video, the game's own thread; atomics all the same, as the handler is the
// process's.
std::atomic<Window> watchedWindow{0};
std::atomic<bool> lost{false};
std::atomic<Display*> watchedDisplay{nullptr};
std::atomic<bool> connectionLost{false};
ErrorHandler sdlHandler = nullptr;

constexpr const char* kDisplayGone = "zandorix: the display has gone away (the X server's connection is lost)";

int onXError(Display* display, XErrorEvent* error) {
  const Window window = watchedWindow.load();
  if (window != 0 && error->resourceid == window) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
      lost = true;
    }
    if (lost) {
      return 0;  // what SDL still asks of the window gone; the game ends at its next wait
    }
  }
  return sdlHandler != nullptr ? sdlHandler(display, error) : 0;
}

// The X server gone (the connection broken): Xlib calls both handlers on
// the thread whose call found it (the game's own, as SDL's video is used on
// no other), and again at every call of SDL's after it. Both return, so Xlib
// fails the call rather than exit, and the game ends at its next wait. That
// wait may be SDL's wait for events with no timeout, which a dead
// connection never ends: an event pushed from here would have SDL wake it
// through a second connection of its own, as dead, on which Xlib exits.
// SIGINT, which SDL's handler turns into SDL_QUIT at its next pumping of
// events, ends the wait without a wake sent.
int onIOError(Display* display) {
  // No word from Xlib: the program says why it ended, once the window is
  // closed. Xlib exits after this for a connection of SDL's own, which has
  // no handler of ours to return to.
  if (display != watchedDisplay.load()) {
    std::fprintf(stderr, "%s\n", kDisplayGone);
  }
  return 0;
}

void onIOErrorExit(Display* /*display*/, void* /*data*/) {
  if (!connectionLost.exchange(true)) {
    std::raise(SIGINT);
  }
}

bool sdlTakesSigint() {
  struct sigaction current {};
  return sigaction(SIGINT, nullptr, &current) == 0 && current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN;
}

// Xlib is already loaded with SDL's X11 driver: its handlers are reached
// through SDL's loader rather than by linking the program with it.
void* xlibFunction(const char* name) {
  void* xlib = SDL_LoadObject("libX11.so.6");
  return xlib != nullptr ? SDL_LoadFunction(xlib, name) : nullptr;
}

// Where Xlib has no exit handler to set (before libX11 1.7), its own exit
// stays: a returning handler alone would not keep Xlib from exiting; so it
// does where SDL was told to leave the signals alone.
void watchForConnectionLoss(Display* display) {
  auto setIOErrorHandler = reinterpret_cast<SetIOErrorHandler>(xlibFunction("XSetIOErrorHandler"));
  auto setIOErrorExitHandler = reinterpret_cast<SetIOErrorExitHandler>(xlibFunction("XSetIOErrorExitHandler"));
  if (setIOErrorHandler == nullptr || setIOErrorExitHandler == nullptr || !sdlTakesSigint()) {
    return;
  }
  watchedDisplay = display;
  setIOErrorHandler(onIOError);
  setIOErrorExitHandler(display, onIOErrorExit, nullptr);
}

}  // namespace

void watchForWindowLoss(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return;
  }
  auto setErrorHandler = reinterpret_cast<SetErrorHandler>(xlibFunction("XSetErrorHandler"));
  if (setErrorHandler == nullptr) {
    return;
  }
  watchedWindow = info.info.x11.window;
  sdlHandler = setErrorHandler(onXError);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  watchForConnectionLoss(info.info.x11.display);
}

void noteWindowEvent(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr || event.syswm.msg->subsystem != SDL_SYSWM_X11) {
    return;
  }
  const XEvent& x = event.syswm.msg->msg.x11.event;
  if (x.type == DestroyNotify && x.xdestroywindow.window == watchedWindow.load()) {
    lost = true;
  }
}

bool windowLost() {
  return lost;
}

bool displayLost() {
  return connectionLost;
}

const char* displayGoneMessage() {
  return kDisplayGone;
}

}  // namespace zandorix
