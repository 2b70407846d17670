#pragma once
// The success-effect overlay: after a successful operation on a hero, a skill, the equipment
// or the science it plays a short banner over the whole screen (the caption springing up, a
// burst behind it and, for a critical upgrade, the critical multiple). The player model's
// effect handler brings each request to the main scene, whose opener makes this overlay on
// first use, keeps it and asks it to play.
//
// The overlay is never shown or hidden as a window: it floats above everything
// (ZORDER_TOP, a main layer) as a child of the running scene, with nothing visible between
// plays, and moves to the running scene again at every play. Banners of different effects are
// independent, so two of them started within 1.2 s are on screen together.
#include <map>
#include <optional>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class LabelAtlas;
}

class kqEffectUIPlayWnd : public kqBaseWnd {
public:
    // Null (logged by the loader) when the layout is missing.
    static engine::RefPtr<kqEffectUIPlayWnd> create();
    const char* kindName() const override { return "kqEffectUIPlayWnd"; }

    // Plays the banner of a UI_EFFECT_ number with its burst and the success sound; with a
    // critical value above 0 the critical node shows it until the banner ends. An effect
    // without a banner (UI_EFFECT_HARVEST_SUC) shows nothing and plays no sound.
    void playEffect(int effectId, std::optional<double> critValue = std::nullopt);
    // Makes the effect's group on first use; nothing is cached for an effect without a banner.
    void initEffect(int effectId);
    // Stops that effect's banner and burst at once.
    void stopEffect(int effectId);

    const std::map<int, engine::RefPtr<kqUIEffectGroup_1>>& effect() const { return m_effect; }
    engine::Node* nodeBaoji() const { return m_nodeBaoji; }
    engine::LabelAtlas* lbValue() const { return m_lbValue; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    // The groups made so far, by effect id.
    std::map<int, engine::RefPtr<kqUIEffectGroup_1>> m_effect;
    engine::Node* m_effectRoot = nullptr;
    engine::Node* m_nodeBaoji = nullptr;
    engine::LabelAtlas* m_lbValue = nullptr;
};
