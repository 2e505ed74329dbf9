// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

union SDL_Event;
struct SDL_Window;

namespace zandorix {

// The window destroyed from outside (xdotool windowclose, a window manager's
// kill): the game must end as when the player closes it. X tells of it with
// a DestroyNotify event, which SDL passes on only as a window-manager event,
// and with a BadWindow error for every request that SDL's X11 driver still
// makes on the window, which Xlib's default handler answers by exiting with
// status 1 at once, before the recording is completed. The X server itself
// gone (the connection broken) makes Xlib exit with status 1 as well, unless
// it is given handlers that return. Elsewhere than on X11 nothing is
// watched.

// Starts watching `window`: its window-manager events are asked for, and an
// X error handler ahead of SDL's own takes the errors on this window once it
// is gone (or that show it gone); any other error goes on to SDL's; the
// connection's loss is taken (where libX11 lets it be, from 1.7 on) and
// wakes the wait for events. One window for the process's life, as Xlib's
// error handlers are the process's.
void watchForWindowLoss(SDL_Window* window);
// Takes a window-manager event: the window watched destroyed makes it lost.
void noteWindowEvent(const SDL_Event& event);
// Whether the window watched is destroyed, or a request on it has failed
// for want of it.
bool windowLost();
// Whether the connection to the X server is broken: the display is gone.
bool displayLost();
// What the program says when it ends for it.
const char* displayGoneMessage();

}  // namespace zandorix
