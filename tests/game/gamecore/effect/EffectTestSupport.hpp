#pragma once
// A small battle for the effect and animation tests: the battle of the formula tests plus an
// effect table of hand-made records, the effect system, and fixture art: a fighter skeleton
// (animation/fighter: fxdummy_behit at (12, 80), fxdummy_attack at (40, 60), bone19 at (30, 50);
// idle 1 s, run 0.5, show 0.9, phyattack 1.2, skill1 0.3, behit 0.4, die 0.5), an effect
// skeleton (effect/spine/fx_test: "animation" 0.8 s, "boom" 1.2 s) and an effect layout
// (fxccbi/fx_test.ccbi with its "Default Timeline"), and their timing table.
#include <string>

#include "engine/FileUtils.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"
#include "tests/game/gamecore/battle/CombatFormulaTestSupport.hpp"

namespace effecttest {

inline constexpr const char* kSkeletonFx = "effect/spine/fx_test/fx_test";
inline constexpr const char* kLayoutFx = "fxccbi/fx_test.ccbi";

class EffectTest : public combattest::CombatFormulaTest {
protected:
    // A template whose avatar is the fixture fighter, with attack frames phyattack 15, skill1 6.
    static constexpr int kFighter = 9201;

    EffectTest() {
        // The fixture art comes first, so that its own timing table (config/timing.json, written by
        // scripts/gen_timing_table.py from that art) is the one the battle reads.
        director()->getFileUtils()->setResourceRoots({KQ_TEST_FIXTURES "/game/battle", KQ_SOURCE_ROOT});
        clearDataModuleCache();
        config->put<kqEffectTable>();
        addTemplate(kFighter);
        kqAvatarRecord& avatar = config->edit<kqAvatarTable>().records[kFighter];
        avatar.skeleton = "animation/fighter/fighter.json";
        avatar.texture = "animation/fighter/fighter.atlas";
        avatar.phyAttackFrame = 15;
        avatar.skillFrame[0] = 6;
        g_EffectSystem = kqEffectSystem::create();
    }
    ~EffectTest() override {
        delete g_EffectSystem;
        g_EffectSystem = nullptr;
        clearFightSkeletonAnimation();
    }

    // An effect record: the path and sequence given, the rest plain (no loop, no offset, the
    // hit bone, in the battle layer, scale 1).
    kqEffectRecord& addEffect(int id, const std::string& path, const std::string& sequence = "animation") {
        kqEffectRecord& r = config->edit<kqEffectTable>().records[id];
        r.id = id;
        r.ccbi = path;
        r.sequenceName = sequence;
        r.loop = 0;
        r.durationTime = 0;
        r.dummy = "fxdummy_behit";
        r.parentNode = 0;
        r.scale = 1;
        return r;
    }

    kqHero* fighter(int side, int cell) { return addHero(side, cell, combattest::Values{}, kFighter); }

    // Polls the effects with the frames of the engine: each step runs one frame of the
    // scheduler and one poll of the same length.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            h.stepFrames(1);
            g_EffectSystem->update(1.0 / 30);
        }
    }
    // Log lines holding part since the mark.
    int logsSince(size_t mark, const std::string& part) const {
        int n = 0;
        for (size_t i = mark; i < h.logs().size(); ++i) n += h.logs()[i].find(part) != std::string::npos;
        return n;
    }
    bool listed(const kqBaseEffect* effect) const {
        for (const auto& e : g_EffectSystem->effects())
            if (e.get() == effect) return true;
        return false;
    }
};

}  // namespace effecttest
