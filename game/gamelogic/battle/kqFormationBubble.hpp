#pragma once
// The formation's bonus bubbles: when a lineup's formation takes effect, each bonus it gives
// (its first and second attribute, base plus level times growth) floats up as a number, and
// the whole node hides itself 3 s later.
#include <string>
#include <vector>

#include "engine/Node.hpp"

class kqFormationBubble : public engine::Node {
public:
    static engine::RefPtr<kqFormationBubble> create();
    const char* kindName() const override { return "kqFormationBubble"; }

    // Nothing for a level below 1 or a formation without a science row; otherwise one rising
    // bubble per bonus above 0, the second 0.3 s after the first.
    void showFormationType(int formationId, int level);

    // The texts of the bubbles showFormationType shows for that formation and level.
    static std::vector<std::string> bonusTexts(int formationId, int level);

    static constexpr float kShowSeconds = 3.0f;
    static constexpr float kRiseSeconds = 1.2f;
    static constexpr float kRiseHeight = 80.0f;
    static constexpr float kBubbleGap = 0.3f;
};
