// TScoreScreen: the page that shows the winning combinations and what each pays.
#pragma once
#include "engine/sprite.h"

class TScoreScreen : public TSprite {
public:
    TScoreScreen();
    // Rebuilds the whole page.
    void Move() override;
    const char* ClassName() const override { return "TScoreScreen"; }
};
