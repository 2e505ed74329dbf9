// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

namespace zandorix {

// Where the 720 x 400 picture goes in a window's or a page's drawable area,
// in its pixels. The VGA monitor showed the 400 lines of the text mode on a 4:3
// tube, so the picture is shown 720 x 540 at its base size.
struct PictureRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  friend constexpr bool operator==(const PictureRect&, const PictureRect&) = default;
};

inline constexpr int kShownWidth = 720;
inline constexpr int kShownHeight = 540;

// The largest 4:3 picture the area holds, at a whole multiple of 720 x 540
// when at least the base size fits, smaller in the same shape when not;
// centred, the rest black. An empty area gets an empty picture.
PictureRect pictureRectIn(int areaWidth, int areaHeight);

// The whole-number scale of the base size for a window that opens on a
// usable desktop area of this size (at least 1).
int openingScale(int usableWidth, int usableHeight);

}  // namespace zandorix
