// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/web/page_fragment.hpp"

namespace zandorix {

std::optional<std::string_view> fragmentField(std::string_view fragment, std::string_view name) {
  if (!fragment.starts_with('#')) {
    return std::nullopt;
  }
  std::string_view rest = fragment.substr(1);
  while (true) {
    const std::size_t end = rest.find('&');
    const std::string_view field = rest.substr(0, end);
    if (field.size() > name.size() && field.starts_with(name) && field[name.size()] == '=') {
      return field.substr(name.size() + 1);
    }
    if (end == std::string_view::npos) {
      return std::nullopt;
    }
    rest = rest.substr(end + 1);
  }
}

}  // namespace zandorix
