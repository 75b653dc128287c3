// The attract screen: title, a stored text page alternating with the key help, the best score.
#pragma once
#include <cstdint>
#include <string>

#include "engine/sprite.h"

// Sets up the attract screen, reading the best score anew.
void ShowIntro();

class TIntro : public TSprite {
public:
    TIntro();
    // Rebuilds the page, switches page every IntroPageFrames frames, starts a game on F1.
    void Move() override;
    const char* ClassName() const override { return "TIntro"; }

    uint16_t Ticks = 0;    // frames counted toward the next change of page
    bool ShowPage = true;  // the stored text page (true, first) or the key help (false)
    std::string Title;     // the title, deciphered at creation
    std::string PageText;  // the text page, deciphered at creation
};
