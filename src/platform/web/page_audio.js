// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

// The page's sound: an audio context that the browser lets run only after a
// key or a click on the page, the speaker's chunks of samples scheduled on it
// at their exact times, and the mute button. The game's C++ (page_audio.cpp)
// calls in through ZandorixAudio.

var ZandorixAudio = (function() {
  'use strict';
  const kSampleRateHz = 48000;
  const kKept = 200;  // entries of each list kept for the tests
  const kMuteKey = 'zandorix.sound';

  const AudioContextType = window.AudioContext || window.webkitAudioContext;
  // Made at the first key or click: before it the browser lets it play
  // nothing, and making it would only hold back the page's loading.
  let context = null;
  let gain = null;
  function makeContext() {
    try {
      context = new AudioContextType({sampleRate: kSampleRateHz});
    } catch (error) {
      context = new AudioContextType();  // another rate: Web Audio resamples our buffers
    }
    gain = context.createGain();
    gain.connect(context.destination);
    context.addEventListener('statechange', () => {
      if (context.state === 'running') {
        ++runs;
      }
    });
    showMute();
  }

  // The first key or click lets the sound start (the browser's rule), at the
  // moment of that event.
  let unlockedMs = -1;
  // The state the game asks for, and a change on its way: the context does
  // not count as running until a suspend or resume has settled.
  let wanted = false;
  let changing = false;
  // A run the game has not yet seen begin: it takes its anchor afresh.
  let runsSeen = 0;
  let runs = 0;

  function follow() {
    if (!context || changing || unlockedMs < 0) {
      return;
    }
    const running = context.state === 'running';
    let change = null;
    if (wanted && !running) {
      change = context.resume();
    } else if (!wanted && running) {
      change = context.suspend();
    }
    if (change) {
      changing = true;
      change.catch(() => {}).finally(() => {
        changing = false;
        follow();
      });
    }
  }

  // Keys that the browser takes for no gesture: Shift pressed before a
  // capital, say, lets nothing start, and the letter after it must. Where
  // the browser says whether the page has a gesture (navigator.userActivation)
  // its word holds; the list is for those that do not say.
  const kNoGestureKeys = new Set(['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'OS', 'Fn', 'CapsLock',
                                  'NumLock', 'ScrollLock', 'Escape']);
  function unlock(event) {
    if (!event.isTrusted || unlockedMs >= 0 || kNoGestureKeys.has(event.key)) {
      return;
    }
    if (navigator.userActivation && !navigator.userActivation.isActive) {
      return;
    }
    makeContext();
    unlockedMs = event.timeStamp;
    wanted = true;
    follow();
    window.removeEventListener('keydown', unlock, true);
    window.removeEventListener('pointerdown', unlock, true);
  }
  if (AudioContextType) {
    window.addEventListener('keydown', unlock, true);
    window.addEventListener('pointerdown', unlock, true);
  }

  // Test hooks, read by the browser tests (tests/e2e), and kept only where a
  // test asks for them by setting window.zandorixTestHooks before the page
  // loads: the shipped page neither hands its tones over nor copies its
  // samples. `anchor` is the context time at which game time 0 sounds (null
  // until the context has first run; set afresh, in silence or after a
  // stall, when the context runs again or its clock has drifted), `state`
  // the context's state ("none" before the first key or click, or without
  // Web Audio), `muted` the button's choice, `chunks` the last 200 chunks
  // scheduled as {when, startSample, length, anchor} (context seconds,
  // 48 kHz samples from game time 0, samples, and the anchor it was placed
  // by: when = anchor + startSample / 48000), `scheduled` how many chunks
  // in all, `tones` the last 200 tones the game queued as {divisor,
  // startPeriod, periods}. `samples(i)` gives the samples of chunks[i] (an
  // Int16Array, full scale 32768) while it is kept.
  const hooked = window.zandorixTestHooks === true;
  const chunks = [];
  const chunkSamples = [];
  const tones = [];
  const hooks = {
    anchor: null,
    get state() { return context ? context.state : 'none'; },
    get muted() { return muted; },
    chunks,
    scheduled: 0,
    tones,
    samples(index) { return chunkSamples[index]; },
  };
  if (hooked) {
    window.zandorixSound = hooks;
  }

  function keep(list, entry) {
    list.push(entry);
    if (list.length > kKept) {
      list.shift();
    }
  }

  // The mute button, remembered for the next visit. A click leaves the
  // keyboard's focus where it was, so that the game's Enter and Space never
  // press it; Tab reaches it.
  let muted = false;
  try {
    muted = window.localStorage.getItem(kMuteKey) === 'off';
  } catch (error) {
    // No storage (a private window): the choice lasts as long as the page.
  }
  const button = document.getElementById('sound');
  function showMute() {
    if (gain) {
      gain.gain.value = muted ? 0 : 1;
    }
    if (button) {
      button.textContent = muted ? 'SOUND OFF' : 'SOUND ON';
      button.setAttribute('aria-pressed', muted ? 'false' : 'true');
    }
  }
  if (button) {
    button.hidden = !AudioContextType;
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('click', (event) => {
      event.preventDefault();
      muted = !muted;
      try {
        window.localStorage.setItem(kMuteKey, muted ? 'off' : 'on');
      } catch (error) {
        // As above.
      }
      showMute();
    });
  }
  showMute();

  return {
    // Whether the tests' hooks are kept: the game hands them its tones and
    // anchors only then.
    hooked,
    // -1 before the first key or click; else how long ago it came.
    sinceUnlockMs() { return unlockedMs < 0 ? -1 : Math.max(0, performance.now() - unlockedMs); },
    running() {
      if (!context || changing || context.state !== 'running') {
        return false;
      }
      if (runsSeen !== runs) {
        // Begun again since the last look: seen as not running once, so
        // that the anchor is taken afresh.
        runsSeen = runs;
        return false;
      }
      return true;
    },
    time() { return context ? context.currentTime : 0; },
    // Where the audio clock's zero falls on performance.now() (offsetMs),
    // as of the last moment its device played (atMs): null while the
    // context does not run or its device has not said. While the audio clock
    // stands still and the page's runs, the offset moves on.
    output() {
      if (!context || context.state !== 'running' || !context.getOutputTimestamp) {
        return null;
      }
      const stamp = context.getOutputTimestamp();
      return stamp.performanceTime > 0 ?
          {offsetMs: stamp.performanceTime - 1000 * stamp.contextTime, atMs: stamp.performanceTime} :
          null;
    },
    want(running) {
      wanted = running;
      follow();
    },
    anchor(seconds) { hooks.anchor = seconds; },
    schedule(when, startSample, samples) {
      const buffer = context.createBuffer(1, samples.length, kSampleRateHz);
      const data = buffer.getChannelData(0);
      for (let i = 0; i < samples.length; ++i) {
        data[i] = samples[i] / 32768;
      }
      const source = context.createBufferSource();
      source.buffer = buffer;
      source.connect(gain);
      source.start(when);
      if (!hooked) {
        return;
      }
      if (chunks.length === kKept) {
        chunkSamples.shift();
      }
      keep(chunks, {when, startSample, length: samples.length, anchor: hooks.anchor});
      ++hooks.scheduled;
      chunkSamples.push(samples.slice());
    },
    tone(divisor, startPeriod, periods) { keep(tones, {divisor, startPeriod, periods}); },
  };
})();
