// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

// Preloaded into `zandorix --window` by measure_window.py: writes one line to
// the file named by ZANDORIX_PRESENT_LOG for every picture the window shows,
// "frame_start_ns upload_start_ns present_start_ns present_end_ns" on the
// monotonic clock, so that the frames shown and their times can be read from
// outside the program. A frame starts when the window's events have all been
// taken (the last SDL_PollEvent that found none), before the picture is
// drawn; its upload is the texture's update. A frame shown again without an
// upload (the window exposed) logs 0 for both.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static long long now_ns(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000000000LL + now.tv_nsec;
}

static long long events_taken_ns;
static long long frame_start_ns;
static long long upload_start_ns;

static void log_present(long long present_start_ns, long long present_end_ns) {
  static int log_fd = -2;
  if (log_fd == -2) {
    const char* path = getenv("ZANDORIX_PRESENT_LOG");
    log_fd = path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
  }
  if (log_fd < 0) return;
  char line[96];
  int length = snprintf(line, sizeof line, "%lld %lld %lld %lld\n", frame_start_ns, upload_start_ns, present_start_ns,
                        present_end_ns);
  frame_start_ns = upload_start_ns = 0;
  if (write(log_fd, line, (size_t)length) != length) return;
}

static void* real(const char* name) {
  void* function = dlsym(RTLD_NEXT, name);
  if (function == NULL) abort();
  return function;
}

int SDL_PollEvent(void* event) {
  static int (*poll)(void*);
  if (poll == NULL) poll = (int (*)(void*))real("SDL_PollEvent");
  int result = poll(event);
  if (result == 0) events_taken_ns = now_ns();
  return result;
}

static void upload_starts(void) {
  if (upload_start_ns != 0) return;
  upload_start_ns = now_ns();
  frame_start_ns = events_taken_ns;
}

int SDL_UpdateTexture(void* texture, const void* rect, const void* pixels, int pitch) {
  static int (*update)(void*, const void*, const void*, int);
  if (update == NULL) update = (int (*)(void*, const void*, const void*, int))real("SDL_UpdateTexture");
  upload_starts();
  return update(texture, rect, pixels, pitch);
}

int SDL_LockTexture(void* texture, const void* rect, void** pixels, int* pitch) {
  static int (*lock)(void*, const void*, void**, int*);
  if (lock == NULL) lock = (int (*)(void*, const void*, void**, int*))real("SDL_LockTexture");
  upload_starts();
  return lock(texture, rect, pixels, pitch);
}

void SDL_RenderPresent(void* renderer) {
  static void (*present)(void*);
  if (present == NULL) present = (void (*)(void*))real("SDL_RenderPresent");
  long long start_ns = now_ns();
  present(renderer);
  log_present(start_ns, now_ns());
}

int SDL_UpdateWindowSurface(void* window) {
  static int (*present)(void*);
  if (present == NULL) present = (int (*)(void*))real("SDL_UpdateWindowSurface");
  long long start_ns = now_ns();
  int result = present(window);
  log_present(start_ns, now_ns());
  return result;
}
