#pragma once
// A counted reference to a hero for code that knows the hero by its name alone (kqHero.hpp not
// included): it keeps the hero alive as kqRefPtr<kqHero> would, hands the hero out to
// pass on (get), and its operations as a fighter sees them (->, kqFighter.hpp).
#include "game/gamecore/battle/kqCounted.hpp"
#include "game/gamecore/battle/kqFighter.hpp"

class kqHeroRef {
public:
    kqHeroRef() = default;
    kqHeroRef(kqHero* hero) : m_hero(hero), m_hold(hero ? &fighterOf(hero)->holder() : nullptr) {}

    kqHero* get() const { return m_hero; }
    kqFighter* operator->() const { return fighter(); }
    kqFighter* fighter() const { return fighterOf(m_hero); }
    explicit operator bool() const { return m_hero != nullptr; }
    void reset() { *this = kqHeroRef(); }

private:
    kqHero* m_hero = nullptr;
    kqRefPtr<kqCounted> m_hold;
};
