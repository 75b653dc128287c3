// A sprite for the engine tests: runs a given step and records what the engine did with it.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/sprite.h"

class TProbe : public TSprite {
public:
    // A probe of Cells characters of 8 x 8 cells from Bank, at (X, Y).
    TProbe(const std::string& Bank, const std::string& Text, double X, double Y, int32_t Z,
           std::vector<std::string>* Log = nullptr, const std::string& Tag = "");
    void Move() override;
    void Render() override;
    void PostMove() override;
    const char* ClassName() const override { return "TProbe"; }

    std::function<void(TProbe&)> OnMove;  // what the step does
    int Moves = 0, Renders = 0, PostMoves = 0;

private:
    std::vector<std::string>* Log;
    std::string Tag;
};
