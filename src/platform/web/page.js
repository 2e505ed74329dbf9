// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

// The page's side of the game: the canvas it is shown on, the waits during
// which the browser has the page, the on-screen keys of each wait for a key,
// the words of the screen for a screen reader, the game's replay saved or
// shared as a link and a link's replay started, and the page's end. The
// game's C++ calls in through the functions of ZandorixPage, and the page
// calls the game through its exports (_zandorix_press_key,
// _zandorix_place_picture, _zandorix_set_steady, _zandorix_next_look,
// _zandorix_replay_text, _zandorix_replay_link_text) while the game is
// attached. The page's own switches (KEYS, STEADY, SPEAK, LOOK) are here
// too; SOUND is page_audio.js's.

var ZandorixPage = (function () {
  'use strict';
  const kPictureWidth = 720;
  const kPictureHeight = 400;
  // Below this a timer cannot be trusted to wake in time (browsers hold
  // nested timers back to 4 ms): short waits hand the page back through a
  // message instead, which comes back as soon as the browser has done its work.
  const kShortestTimerMs = 4;
  // Timers come due by the browser's own clock, up to a millisecond before
  // performance.now() says. A wait that may end a little late takes a timer
  // however short, asked for this much longer, so that it does not wake just
  // short of its time and hand the page back through messages again and again
  // for the last fraction of a millisecond.
  const kTimerSlackMs = 1;

  // What a wait for a key answers (KeyWaitKind in the game).
  const kAnyKey = 0;
  const kChoice = 1;
  const kLineEntry = 2;
  const kNoWait = -1;
  // The line entry's keys, and the codes they type.
  const kLineKeys = ['1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 'Backspace', 'Enter'];
  const kNamedCodes = {Backspace: 8, Enter: 13};
  // Keys that the browser takes for no gesture (as page_audio.js has them):
  // the key that starts a replay lets it sound.
  const kNoGestureKeys = new Set(['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'OS', 'Fn', 'CapsLock',
                                  'NumLock', 'ScrollLock', 'Escape']);

  const game = document.getElementById('game');
  const switches = document.getElementById('controls');
  const canvas = document.getElementById('screen');
  const keysGroup = document.getElementById('keys');
  const words = document.getElementById('words');
  const showKeysButton = document.getElementById('show-keys');
  const fullScreenButton = document.getElementById('full-screen');
  const steadyButton = document.getElementById('steady');
  const speakButton = document.getElementById('speak');
  const lookButton = document.getElementById('look');
  const lookSaid = document.getElementById('look-said');
  const status = document.getElementById('status');
  const endStatus = document.getElementById('end-status');
  const context = canvas.getContext('2d', {alpha: false});
  const picture = document.createElement('canvas');
  picture.width = kPictureWidth;
  picture.height = kPictureHeight;
  const pictureContext = picture.getContext('2d', {alpha: false});
  let pixels = pictureContext.createImageData(kPictureWidth, kPictureHeight);
  // The picture is the 720 x 400 one, scaled into its place, or one painted
  // at its place's own size (the CRT's), drawn there as it is.
  let pictureOwnSize = false;
  const channel = new MessageChannel();
  let place = {x: 0, y: 0, width: 0, height: 0, smooth: false, prescaleX: 1, prescaleY: 1};
  // The picture scaled by whole numbers, for sharp-bilinear scaling.
  let prescaled = null;
  let presented = false;
  let wakeUp = null;
  let attached = false;
  let waitKind = kNoWait;
  let keysShown = '';
  let wordsShown = '';

  // The page's clock, the game's time's: performance.now() but for the
  // spans in which the browser held the page frozen (from its lifecycle's
  // freeze to its resume, as a tab in the background), so that the game's
  // time goes on after a freeze from where it stopped. The sound is placed
  // on the audio clock, which stands still with a frozen page but for what
  // its device played on into the freeze: where sound runs, the page's clock
  // loses only as long as the audio clock stood, measured where the audio
  // clock's zero falls on performance.now() before the freeze and once its
  // device plays again after it, so that the game's time is as far ahead of
  // the sound as before, and no tone moves. (A page held in other ways, its
  // thread busy or the machine asleep, is a stall to the game's pace: see
  // GamePace.) The span is counted from the clock's last reading, if that
  // came after the freeze, and the audio's measure only moves the clock on,
  // so that it never goes back.
  // How long after the resume the audio's measure is waited for at most
  // (its device may not play again: the context suspended meanwhile).
  const kLongestAudioWaitMs = 500;
  let frozenMs = 0;
  let lastReadMs = 0;
  let freeze = null;  // the last freeze, until the page's clock has taken it whole
  const audioOutput = () => (typeof ZandorixAudio === 'undefined' ? null : ZandorixAudio.output());
  document.addEventListener('freeze', () => {
    freeze = {fromMs: performance.now(), audio: audioOutput(), baseMs: frozenMs, resumedMs: null};
  });
  document.addEventListener('resume', () => {
    if (freeze === null || freeze.resumedMs !== null) {
      return;
    }
    freeze.resumedMs = performance.now();
    frozenMs = freeze.baseMs + Math.max(0, freeze.resumedMs - Math.max(freeze.fromMs, lastReadMs));
    if (freeze.audio === null) {
      freeze = null;
    }
  });
  function pageClockMs() {
    lastReadMs = performance.now();
    if (freeze !== null && freeze.resumedMs !== null) {
      const audio = audioOutput();
      if (audio !== null && audio.atMs > freeze.resumedMs) {
        frozenMs = Math.min(frozenMs, freeze.baseMs + Math.max(0, audio.offsetMs - freeze.audio.offsetMs));
        freeze = null;
      } else if (lastReadMs - freeze.resumedMs > kLongestAudioWaitMs) {
        freeze = null;
      }
    }
    return lastReadMs - frozenMs;
  }

  // The canvas has as many pixels as the screen gives it, so that the
  // picture's pixels are scaled by whole numbers where they fit.
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    canvas.width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    canvas.height = Math.max(1, Math.round(canvas.clientHeight * ratio));
  }

  function draw() {
    context.fillStyle = '#000';
    context.fillRect(0, 0, canvas.width, canvas.height);
    if (!presented) {
      return;
    }
    // A picture of its own size is drawn 1:1; until it is painted again
    // for a new place, the old one stands in, stretched.
    if (!place.smooth || pictureOwnSize) {
      context.imageSmoothingEnabled = false;
      context.drawImage(picture, 0, 0, picture.width, picture.height, place.x, place.y, place.width, place.height);
      return;
    }
    // Sharp-bilinear: the cells' pixels kept whole by the nearest whole
    // prescale, and only the seams between them smoothed into the target.
    const width = kPictureWidth * place.prescaleX;
    const height = kPictureHeight * place.prescaleY;
    if (!prescaled || prescaled.width !== width || prescaled.height !== height) {
      prescaled = document.createElement('canvas');
      prescaled.width = width;
      prescaled.height = height;
    }
    const prescaledContext = prescaled.getContext('2d', {alpha: false});
    prescaledContext.imageSmoothingEnabled = false;
    prescaledContext.drawImage(picture, 0, 0, width, height);
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = 'low';
    context.drawImage(prescaled, 0, 0, width, height, place.x, place.y, place.width, place.height);
  }

  // A key of the page's own buttons, typed as the keyboard types it: into
  // the same type-ahead.
  function press(code) {
    if (attached) {
      Module._zandorix_press_key(code);
    }
  }

  function codeOf(key) {
    if (key in kNamedCodes) {
      return kNamedCodes[key];
    }
    return key.length === 1 ? key.charCodeAt(0) : 0;
  }

  // The buttons of the wait in hand, made again only when its keys change,
  // so that the one focused stays so.
  function showKeysOf(keys) {
    const shown = keys.join('\n');
    if (shown === keysShown) {
      return;
    }
    keysShown = shown;
    keysGroup.replaceChildren(...keys.filter((key) => codeOf(key) > 0).map((key) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = key;
      if (key.length > 1) {
        button.className = 'word';
      }
      // A click or a tap leaves the focus where it was: the keyboard's
      // Enter then still goes to the game.
      button.addEventListener('mousedown', (event) => event.preventDefault());
      button.addEventListener('click', () => press(codeOf(key)));
      return button;
    }));
  }

  // Where the picture is shown, in CSS pixels of the page.
  function pictureBox() {
    const box = canvas.getBoundingClientRect();
    const across = box.width / canvas.width;
    const down = box.height / canvas.height;
    return {left: box.left + place.x * across, top: box.top + place.y * down,
            right: box.left + (place.x + place.width) * across, bottom: box.top + (place.y + place.height) * down};
  }

  function switchesOverPicture() {
    const picture = pictureBox();
    return [...switches.querySelectorAll('button, #status')].some((button) => {
      const box = button.getBoundingClientRect();
      return box.width > 0 && box.height > 0 && box.left < picture.right && picture.left < box.right &&
             box.top < picture.bottom && picture.top < box.bottom;
    });
  }

  // The switches placed (a data-switches of the stylesheet, or none where
  // the keys show) and the picture placed afresh by the game in the room
  // they leave (its canvas fitted to the room).
  function placeSwitches(where) {
    if (where) {
      game.dataset.switches = where;
    } else {
      delete game.dataset.switches;
    }
    Module._zandorix_place_picture();
  }

  // With the keys shown the switches stand with them, beside or under the
  // picture. Else in the black around the picture as the whole tab shows
  // it, a row above or a column beside, where they do not cover it; else in
  // a strip of their own, above or beside, whichever leaves the larger
  // picture (the row where both leave the same).
  function arrange() {
    if (!attached) {
      return;
    }
    if (document.body.classList.contains('with-keys')) {
      placeSwitches(null);
      return;
    }
    for (const where of ['row', 'column']) {
      placeSwitches(where);
      if (!switchesOverPicture()) {
        return;
      }
    }
    placeSwitches('column-strip');
    const besideWidth = place.width;
    placeSwitches('row-strip');
    if (besideWidth > place.width) {
      placeSwitches('column-strip');
    }
  }
  // The switches change size with their words (SOUND ON, SOUND OFF) and
  // with those the browser lets show.
  new MutationObserver(arrange).observe(switches, {subtree: true, childList: true, characterData: true,
                                                   attributes: true, attributeFilter: ['hidden']});
  window.addEventListener('resize', arrange);

  // The keys show on a touch screen or a coarse pointer, or when asked for.
  function setKeysVisible(visible) {
    document.body.classList.toggle('with-keys', visible);
    showKeysButton.setAttribute('aria-pressed', visible ? 'true' : 'false');
    arrange();
  }
  setKeysVisible(window.matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0);
  showKeysButton.addEventListener('mousedown', (event) => event.preventDefault());
  showKeysButton.addEventListener('click', () => setKeysVisible(!document.body.classList.contains('with-keys')));

  // Full screen where the browser allows it.
  fullScreenButton.hidden = !document.fullscreenEnabled;
  fullScreenButton.addEventListener('mousedown', (event) => event.preventDefault());
  fullScreenButton.addEventListener('click', () => {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  });
  document.addEventListener('fullscreenchange', () => {
    fullScreenButton.setAttribute('aria-pressed', document.fullscreenElement ? 'true' : 'false');
  });
  fullScreenButton.setAttribute('aria-pressed', 'false');

  // A switch of the page remembered for the next visit under `storageKey`
  // ('on' or 'off'); where none is remembered, `byDefault()`. No storage (a
  // private window): the choice lasts as long as the page.
  function remembered(storageKey, byDefault) {
    try {
      const kept = window.localStorage.getItem(storageKey);
      if (kept === 'on' || kept === 'off') {
        return kept === 'on';
      }
    } catch (error) {
      // As above.
    }
    return byDefault();
  }
  function remember(storageKey, on) {
    try {
      window.localStorage.setItem(storageKey, on ? 'on' : 'off');
    } catch (error) {
      // As above.
    }
  }
  // A switch's button: its state in aria-pressed; a click leaves the focus
  // where it was, so that the game's Enter and Space never press it.
  function switchButton(button, onClick) {
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('click', (event) => {
      event.preventDefault();
      onClick();
    });
  }

  // STEADY: the blinking characters and the cursor mark shown steadily, for
  // players whom flashing hurts. Until the player chooses, it follows the
  // browser's prefers-reduced-motion.
  const kSteadyKey = 'zandorix-steady';
  const reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');
  let steady = remembered(kSteadyKey, () => reducedMotion.matches);
  function showSteady() {
    steadyButton.setAttribute('aria-pressed', steady ? 'true' : 'false');
    if (attached) {
      Module._zandorix_set_steady(steady ? 1 : 0);
    }
  }
  function setSteady(on) {
    steady = on;
    showSteady();
  }
  switchButton(steadyButton, () => {
    setSteady(!steady);
    remember(kSteadyKey, steady);
  });
  reducedMotion.addEventListener('change', () => setSteady(remembered(kSteadyKey, () => reducedMotion.matches)));
  showSteady();

  // SPEAK: the screen's words spoken by the browser's speech synthesis, as
  // well as given to the live region for a screen reader: at each wait for
  // a key what is new since the one before (the game's host says which),
  // the whole screen when SPEAK is turned on, and again with F2, the page's
  // key while SPEAK is on (the game has no use for it). Each speech cuts
  // short the one before.
  const kSpeakKey = 'zandorix-speak';
  const kRereadKey = 'F2';
  const speech = window.speechSynthesis || null;
  let speaking = speech !== null && remembered(kSpeakKey, () => false);
  function speak(text) {
    if (!speaking || text === '') {
      return;
    }
    speech.cancel();
    speech.speak(new SpeechSynthesisUtterance(text));
  }
  function showSpeak() {
    speakButton.setAttribute('aria-pressed', speaking ? 'true' : 'false');
  }
  speakButton.hidden = speech === null;
  switchButton(speakButton, () => {
    speaking = !speaking;
    remember(kSpeakKey, speaking);
    showSpeak();
    if (speaking) {
      speak(wordsShown);
    } else {
      speech.cancel();
    }
  });
  window.addEventListener('keydown', (event) => {
    if (speaking && event.key === kRereadKey && !event.ctrlKey && !event.altKey && !event.metaKey) {
      event.preventDefault();
      event.stopImmediatePropagation();
      if (!event.repeat) {
        speak(wordsShown);
      }
    }
  }, true);
  showSpeak();

  // LOOK: the monitor the picture is shown on, stepped through the game's
  // looks (the exact VGA picture, the CRT's scanlines and glow, the green,
  // amber and white monochrome monitors) and remembered for the next visit.
  // The game's host holds the look and names it to the page; a look in the
  // page's address (#look=NAME) wins over the remembered one for that visit.
  // A change is said in a status of its own for a screen reader, as the
  // button keeps the focus where it was.
  const kLookKey = 'zandorix-look';
  let lookShown = '';
  function rememberedLook(names) {
    try {
      return names.indexOf(window.localStorage.getItem(kLookKey));
    } catch (error) {
      return -1;  // no storage (a private window)
    }
  }
  function showLook(name) {
    lookShown = name;
    lookButton.textContent = 'LOOK: ' + name.toUpperCase();
  }
  switchButton(lookButton, () => {
    if (!attached) {
      return;
    }
    Module._zandorix_next_look();
    try {
      window.localStorage.setItem(kLookKey, lookShown);
    } catch (error) {
      // As above: the look lasts as long as the page.
    }
    lookSaid.textContent = lookButton.textContent;
  });

  // The game's replay: SAVE REPLAY downloads its file; SHARE offers a link
  // to this page that holds the file in its fragment (which no server sees),
  // through the system's sharing where the browser has it (a phone), else
  // copied to the clipboard, else put in the address bar to copy from there.
  // The status says what became of it, and that a replay plays.
  const kReplayFragment = '#replay=';
  const kReplayField = 'replay=';
  const kStatusMs = 4000;
  let replayPlays = false;
  let said = '';
  let saidTimer = 0;
  function showStatus() {
    const text = said || (replayPlays ? 'REPLAY' : '');
    status.textContent = text;
    status.hidden = text === '';
  }
  function say(text) {
    said = text;
    endStatus.textContent = text;
    clearTimeout(saidTimer);
    saidTimer = setTimeout(() => {
      said = '';
      showStatus();
    }, kStatusMs);
    showStatus();
  }
  function saveReplay() {
    if (!attached) {
      return;
    }
    const file = new Blob([UTF8ToString(Module._zandorix_replay_text())], {type: 'text/plain'});
    const url = URL.createObjectURL(file);
    const link = document.createElement('a');
    link.href = url;
    link.download = 'zandorix-replay.txt';
    document.body.appendChild(link);
    link.click();
    link.remove();
    // The download has the file by the time the page next looks.
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    say('REPLAY SAVED');
  }
  async function shareReplay() {
    if (!attached) {
      return;
    }
    const link = window.location.href.split('#')[0] + kReplayFragment +
                 UTF8ToString(Module._zandorix_replay_link_text());
    if (navigator.share) {
      try {
        await navigator.share({title: 'ZANDORIX', text: 'A game of ZANDORIX', url: link});
        say('LINK SHARED');
        return;
      } catch (error) {
        if (error.name === 'AbortError') {
          return;  // the player thought better of it
        }
      }
    }
    try {
      await navigator.clipboard.writeText(link);
      say('LINK COPIED');
    } catch (error) {
      // No clipboard here (a page not served securely, or refused).
      window.history.replaceState(null, '', link);
      say('LINK IN THE ADDRESS BAR');
    }
  }
  const replayActions = {'save-replay': saveReplay, 'share': shareReplay, 'end-save': saveReplay,
                         'end-share': shareReplay};
  for (const id of Object.keys(replayActions)) {
    const button = document.getElementById(id);
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('click', (event) => {
      event.stopPropagation();  // at the end, a click elsewhere starts a new game
      replayActions[id]();
    });
  }

  // The link's fragment (its fields joined by '&', see page_fragment.hpp),
  // read once before the game starts. A replay is taken from the address,
  // so that a reload starts a game of the player's own; the other fields
  // (the look) stay.
  let fragment = null;
  function takeFragment() {
    if (fragment === null) {
      fragment = window.location.hash;
      const fields = fragment.slice(1).split('&');
      const kept = fields.filter((field) => !field.startsWith(kReplayField));
      if (kept.length < fields.length) {
        const rest = kept.filter((field) => field !== '').join('&');
        window.history.replaceState(null, '', window.location.href.split('#')[0] + (rest ? '#' + rest : ''));
      }
    }
    return fragment;
  }

  // The page's end, or a link's replay refused: what happened, and that a
  // key starts the next game.
  function showOver(title, message, next, button, offerReplay) {
    const end = document.getElementById('end');
    waitKind = kNoWait;
    showKeysOf([]);
    document.getElementById('end-title').textContent = title;
    document.getElementById('end-message').textContent = message;
    document.getElementById('end-next').textContent = next;
    document.getElementById('end-button').textContent = button;
    document.getElementById('end-replay').hidden = !offerReplay;
    end.hidden = false;
    canvas.classList.add('over');
    // The key that ended the game must not start the next one: only a key
    // pressed after the page has said so does.
    setTimeout(() => {
      const again = (event) => {
        if (event.type === 'keydown' && (event.repeat || event.ctrlKey || event.altKey || event.metaKey)) {
          return;
        }
        event.preventDefault();
        window.location.reload();
      };
      window.addEventListener('keydown', again);
      end.addEventListener('click', again);
    }, 0);
  }

  // A tap or a click on the picture is a key where any key will do.
  canvas.addEventListener('click', () => {
    if (waitKind === kAnyKey) {
      press(0x20);
    }
  });

  // The page's buttons keep Tab, Enter and Space for themselves while they
  // have the focus; and where the game takes no Tab (a choice of keys, or no
  // wait at all), Tab moves the focus, so that every button is reached from
  // the game. Elsewhere the keys are the game's (its handler comes after this
  // one, which stops them from reaching it).
  window.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey) {
      return;
    }
    const onButton = event.target instanceof Element && event.target.closest('button') !== null;
    const forTheButton = onButton && (event.key === 'Enter' || event.key === ' ');
    const forTheFocus = event.key === 'Tab' && (onButton || (waitKind !== kAnyKey && waitKind !== kLineEntry));
    if (forTheButton || forTheFocus) {
      event.stopImmediatePropagation();
    }
  }, true);

  // The room changes size with the window and with the keys shown or not.
  new ResizeObserver(() => {
    if (attached) {
      Module._zandorix_place_picture();
    }
  }).observe(canvas);

  fitCanvas();
  return {
    // The page's clock, in milliseconds.
    now: pageClockMs,
    // Hands the page back to the browser for `milliseconds` (Infinity:
    // until a key wakes it).
    sleep(milliseconds, mayEndLate) {
      return new Promise((resolve) => {
        let timer = 0;
        const wake = () => {
          clearTimeout(timer);
          channel.port1.onmessage = null;
          wakeUp = null;
          resolve();
        };
        wakeUp = wake;
        if (milliseconds === Infinity) {
          // Nothing can change but by a key: no timer at all.
        } else if (mayEndLate) {
          timer = setTimeout(wake, milliseconds + kTimerSlackMs);
        } else if (milliseconds >= kShortestTimerMs) {
          timer = setTimeout(wake, milliseconds);
        } else {
          channel.port1.onmessage = wake;
          channel.port2.postMessage(0);
        }
      });
    },
    // A key was typed: the game's wait ends at once.
    wake() {
      if (wakeUp) {
        wakeUp();
      }
    },
    // The picture's RGBA, `width` x `height`; `ownSize`: painted at its
    // place's size, else the 720 x 400 picture.
    present(address, width, height, ownSize) {
      if (picture.width !== width || picture.height !== height) {
        picture.width = width;
        picture.height = height;
        pixels = pictureContext.createImageData(width, height);
      }
      pixels.data.set(HEAPU8.subarray(address, address + width * height * 4));
      pictureContext.putImageData(pixels, 0, 0);
      pictureOwnSize = ownSize;
      if (!presented) {
        presented = true;
        // When the page first showed the game, for its measures and tests.
        ZandorixPage.firstPictureMs = performance.now();
      }
      draw();
    },
    // `smooth`: sharp-bilinear from the picture scaled by whole numbers,
    // `prescaleX` and `prescaleY`; else nearest neighbour.
    place(x, y, width, height, smooth, prescaleX, prescaleY) {
      place = {x, y, width, height, smooth, prescaleX, prescaleY};
      draw();
    },
    // Where the picture is drawn on the canvas, in its pixels, and how
    // (for the measures and tests).
    picturePlace() {
      return Object.assign({}, place);
    },
    // Whether the page's STEADY is on, for the game's host as it starts.
    steady() {
      return steady;
    },
    // Which of `names` (the game's looks) the player last chose; -1 for
    // none. The game's host names the look it shows, at its start and at
    // each change, and says why it refused the address's.
    rememberedLook,
    showLook,
    say,
    // The game's host is there to take the page's keys, or gone.
    attach(present) {
      attached = present;
      arrange();
    },
    // The game waits for a key: what the wait answers (kAnyKey, kChoice
    // with its keys, one a line, or kLineEntry), the words on the screen,
    // and those of them new since the wait before, for SPEAK.
    keyWait(kind, keys, screenWords, newWords) {
      speak(newWords);
      waitKind = kind;
      showKeysOf(kind === kChoice ? keys.split('\n') : kind === kLineEntry ? kLineKeys : []);
      if (screenWords !== wordsShown) {
        wordsShown = screenWords;
        words.replaceChildren(...screenWords.split('\n').map((line) => {
          const row = document.createElement('div');
          row.textContent = line;
          return row;
        }));
      }
    },
    canvasWidth() {
      fitCanvas();
      return canvas.width;
    },
    canvasHeight() {
      return canvas.height;
    },
    // The game is over: the page says so and how to play again, and
    // offers its replay.
    showEnd(message) {
      showOver('The game is over.', message, 'Press any key, or click, to play again.', 'Play again', true);
      ZandorixPage.ended = message || 'over';
    },
    // The link's replay cannot be played: the page says why, and that the
    // next key starts a game of the player's own (the link is gone from the
    // address).
    showBadReplay(message) {
      showOver('This link\'s replay cannot be played.', message, 'Press any key, or click, to play a game.',
               'Play', false);
      ZandorixPage.badReplay = message;
    },
    // The fragment of the page's address, and the same again once taken.
    takeFragment,
    takenFragment() {
      return fragment;
    },
    // A replay from a link starts with a key or a click, which lets the
    // page sound (the browser's rule), so that it is heard from its start.
    replayStart() {
      const start = document.getElementById('replay-start');
      start.hidden = false;
      return new Promise((resolve) => {
        const go = (event) => {
          if (event.type === 'keydown' && (event.repeat || kNoGestureKeys.has(event.key))) {
            return;
          }
          event.preventDefault();
          window.removeEventListener('keydown', go);
          start.removeEventListener('click', go);
          start.hidden = true;
          resolve();
        };
        window.addEventListener('keydown', go);
        start.addEventListener('click', go);
      });
    },
    // Whether the game's keys are still the replay's.
    replaying(plays) {
      replayPlays = plays;
      ZandorixPage.replayPlays = plays;
      showStatus();
    },
  };
})();
