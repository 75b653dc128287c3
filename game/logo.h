// The title scene: the maker's logo with its lightning, and the scene's set-up.
#pragma once
#include <cstdint>

#include "engine/sprite.h"

// Sets up the title scene: the cabinet in the first full-screen visit, then the logo.
void ShowTitle();

// The maker's logo; its steps carry the scene's whole time line (TitleEndFrame frames).
class TLogo : public TSprite {
public:
    TLogo(int32_t X, int32_t Y);
    void Move() override;
    const char* ClassName() const override { return "TLogo"; }

    int32_t Ticks = 0;  // frames of the time line run so far
    int32_t Fade = 0;   // falls by 5 a frame during the fade; its low byte is the alpha
};

// The lightning over the logo: twelve frame texts of 10 steps each; gone at its 110th step.
class TThunder : public TSprite {
public:
    TThunder();
    void Move() override;
    const char* ClassName() const override { return "TThunder"; }

    uint8_t Ticks = 0;  // steps taken so far
};
