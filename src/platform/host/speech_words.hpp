// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <string>
#include <string_view>

namespace zandorix {

// What to speak of the screen's words (screenWords, a line a row) at a wait
// for a key, the words of the wait before having been spoken: only what the
// player has not heard yet where the screen is the one just read, the whole
// of a new one.
//
// The lines kept in their order from `previousWords` are heard already; the
// screen is the one just read while they are at least half of the lines of
// `words`. Then each line changed says what is new in it: text put in with
// the rest kept (the bet entry's digits as typed) as it is, text in place of
// other text as its whole words (a bankroll's new figure); a line new
// altogether whole; text taken away nothing. The same words again (a refused
// key) say nothing. The pieces go one a line.
std::string newWordsToSay(std::string_view previousWords, std::string_view words);

}  // namespace zandorix
