// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <string>
#include <string_view>

namespace zandorix {

// `bytes` as a JSON string, quotes included: control characters, DEL, the
// quote and the backslash escaped (\u001b for ESC), UTF-8 kept as it is.
// What is not UTF-8 (a stray byte, an overlong form, a surrogate) becomes
// U+FFFD, one for each such byte, so that the string is always valid.
std::string jsonString(std::string_view bytes);

}  // namespace zandorix
