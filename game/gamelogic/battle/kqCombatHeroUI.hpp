#pragma once
// A hero portrait of the battle screen: one of the viewer's fighters, its HP and MP bars, the
// marks of the states that keep it from casting (silence, confusion, charm) and of its last
// stand, the glow while its big skill may be cast by a tap, and the guide's finger on a hero
// the tutorial marked (kqFighter::hasMpFinger). A tap casts the big skill; for a marked hero it also
// resumes the battle the tutorial paused and clears the mark.
//
// The screen gives each portrait its hero (setHero) at each wave and refreshes it every frame.
#include "engine/LayoutReader.hpp"
#include "engine/Node.hpp"
#include "engine/Ref.hpp"
#include "game/gamecore/battle/kqHeroRef.hpp"

namespace engine {
class ControlButton;
class ProgressTimer;
class Sprite;
}  // namespace engine

class kqCombatHeroUI : public engine::Node {
public:
    static constexpr const char* kLayoutName = "ccbi/combat_heroui.ccbi";

    // Null (logged by the reader) when the layout is missing or lacks its controls.
    static engine::RefPtr<kqCombatHeroUI> create();
    const char* kindName() const override { return "kqCombatHeroUI"; }

    // The portrait's hero; nullptr leaves the portrait empty and hidden.
    void setHero(kqHero* hero);
    kqHero* getHero() const { return m_hero.get(); }
    // The bars, the marks, the glow and the finger from the hero's state now.
    void refreshState();
    // The big skill may be cast by a tap now: a living hero of the viewer's side with its MP
    // full and a big skill ready, neither silenced, confused, charmed nor in its last stand, in
    // the fight state, no big skill of its own running, and the guide allowing it (tested last).
    bool canTouch() const;
    // The tap: casts the big skill (forced) when canTouch; for a marked hero, resumes the
    // battle and clears the mark.
    void onTouch();

    bool glowShown() const;
    bool fingerShown() const;

    engine::ControlButton* btnHead() const { return m_btnHead; }

private:
    bool init();

    kqHeroRef m_hero;
    bool m_glowOn = false;
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::ControlButton* m_btnHead = nullptr;
    engine::Sprite* m_spriteHead = nullptr;
    engine::ProgressTimer* m_barHp = nullptr;
    engine::ProgressTimer* m_barMp = nullptr;
    engine::Node* m_spriteGlow = nullptr;
    engine::Node* m_spriteFinger = nullptr;
    engine::Node* m_spriteChenmo = nullptr;
    engine::Node* m_spriteHunmi = nullptr;
    engine::Node* m_spriteMeihuo = nullptr;
    engine::Node* m_spriteBuqu = nullptr;
};
