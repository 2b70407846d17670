#pragma once
// The story talk window: a plot played in the two-sided panel over the player and the plot's
// actors standing in a battle scene. Nothing but a tap ends a step; the tap after the last step
// closes the window. The figures and the scene are made afresh for every plot.
#include "game/gamelogic/guide/kqGuidePlotBase.hpp"

class kqGuidePlotWnd : public kqGuidePlotBase {
public:
    static constexpr const char* kLayoutName = "ccbi/combat_talk.ccbi";

    // Null (logged) when the layout is missing.
    static engine::RefPtr<kqGuidePlotWnd> create();
    const char* kindName() const override { return "kqGuidePlotWnd"; }

    void start(int plotId, Callback overCallback) override;
    std::optional<bool> gotoStep(int step) override;
    void onTouch() override { nextStep(); }
    // Also frees the figures and the battle scene.
    void execHideCallback() override;

private:
    bool init();
};
