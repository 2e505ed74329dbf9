// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/host/replay.hpp"

namespace zandorix {

// A replay shared as a link to the page: its file, in base64url (RFC 4648's
// URL-safe alphabet, no padding), in the field "replay" of the link's
// fragment (see page_fragment.hpp), where no server ever sees it. The page's
// links start with it.
inline constexpr std::string_view kReplayField = "replay";
inline constexpr std::string_view kReplayFragment = "#replay=";

// `bytes` in base64url, without padding.
std::string base64Url(std::string_view bytes);
// The bytes of base64url `text`, its padding optional; none where it is not
// base64url (a character outside the alphabet, a length no encoding has,
// padding anywhere but at the end).
std::optional<std::string> fromBase64Url(std::string_view text);

// The name a link's replay goes by in its faults.
inline constexpr std::string_view kLinkReplayName = "the link's replay";

// The replay in a link's fragment (location.hash, its '#' included), beside
// any other fields: none where the fragment holds none. Throws ReplayError naming the link's replay
// where it holds one that cannot be played.
std::optional<Replay> replayOfFragment(std::string_view fragment);

}  // namespace zandorix
