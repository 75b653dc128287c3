// Tbackground640x480: the fruit-machine cabinet around the play area in full screen.
#pragma once
#include "engine/sprite.h"

class Tbackground640x480 : public TSprite {
public:
    Tbackground640x480();
    // Paints the cabinet on the screen and the erase background once, keeps all later drawing
    // inside the play area, and goes.
    void Move() override;
    const char* ClassName() const override { return "Tbackground640x480"; }
};
