// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <optional>
#include <string_view>

namespace zandorix {

// The page's address holds what it is asked to do in its fragment
// (location.hash, its '#' included): fields `name=value` joined by '&', as
// "#look=crt" or "#replay=...&look=green". A replay's base64url holds no '&',
// so a replay's link of old reads the same.

// The field naming the monitor the page shows the picture on.
inline constexpr std::string_view kLookField = "look";

// The value of the first field called `name`; none where there is none.
std::optional<std::string_view> fragmentField(std::string_view fragment, std::string_view name);

}  // namespace zandorix
