// The game's screen: the play area every scene draws on, shown alone in a window, and the full screen round it.
#pragma once
#include <cstdint>

// The play area, and the window, which is the play area alone.
constexpr int32_t PlayAreaWidth = 320, PlayAreaHeight = 200;

// The full screen, which the cabinet picture fills, and the play area's top left corner on it.
constexpr int32_t FullScreenWidth = 640, FullScreenHeight = 480;
constexpr int32_t PlayAreaX = 160, PlayAreaY = 140;
static_assert(PlayAreaX + PlayAreaWidth <= FullScreenWidth && PlayAreaY + PlayAreaHeight <= FullScreenHeight,
              "the play area lies inside the full screen");
