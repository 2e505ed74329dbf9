// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "framed_background_expect.hpp"

namespace zandorix::testing {
namespace {

constexpr FramedBox kGreyField{2, 2, 76, 23, {8, 7}};
constexpr FramedBox kWideRedPanel{4, 5, 70, 20, {15, 4}};

constexpr FramedBox kRedField{2, 2, 76, 23, {8, 4}};
// A background of 8 shows black.
constexpr FramedBox kBlackBox{4, 10, 60, 20, {15, 8}};

}  // namespace

void expectFramedBackground(const Screen& screen, const FramedBox& field, const FramedBox& panel) {
  expectDoubleFrame(screen, field);
  expectDoubleFrame(screen, panel);
  expectShadow(screen, panel);
}

void expectWideRedPanelPage(const Screen& screen) {
  expectFramedBackground(screen, kGreyField, kWideRedPanel);
}

void expectBoxedScreen(const Screen& screen) {
  expectBorder(screen, {0, 0});
  expectFramedBackground(screen, kRedField, kBlackBox);
}

}  // namespace zandorix::testing
