#pragma once
// The fixture of the troops' skill classes beside the war drums' and crossbowmen's: fighters
// of the troop templates a test names, whose six skills the registry makes at one level from
// their classes and from the shipped rows, with a missile look for every skill, and a watch
// that records the battle's chance rolls and the buffs made.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "game/gamecore/battle/kqBattleWatch.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/skill/kqSkillTemplateTable.hpp"
#include "tests/game/gamecore/skill/kits/KitSkillsTestSupport.hpp"

namespace kittest {

class RecordingWatch : public kqBattleWatch {
public:
    void onChance(double perMille, int, bool passed) override { rolls.push_back({perMille, passed}); }
    void onBuff(int buffId, const kqHero& carrier) override { buffs.push_back({buffId, &carrier}); }
    void onBlow(const kqHero&, const kqHero& target, double ratio, const kqDamageOutcome& outcome) override {
        blows.push_back({&target, ratio, static_cast<double>(outcome.damage)});
    }
    struct Roll {
        double perMille;
        bool passed;
    };
    struct Made {
        int buffId;
        const kqHero* carrier;
    };
    struct Blow {
        const kqHero* target;
        double ratio, damage;
    };
    std::vector<Roll> rolls;
    std::vector<Made> buffs;
    std::vector<Blow> blows;
};

class TroopSkillsTest : public KitSkillsTest {
protected:
    static constexpr int kFly = 9501;

    explicit TroopSkillsTest(std::initializer_list<int> troops) {
        config->put<kqSkillTemplateTable>();
        config->edit<kqSkillTemplateTable>().load("config/skill_template");
        config->put<kqBuffTable>();
        addEffect(kFly, effecttest::kSkeletonFx).dummy = "fxdummy_none";
        for (int id : troops) {
            addTemplate(id);
            rvHeroRecord& record = config->edit<kqHeroTable>().records[id];
            for (int slot = 0; slot < 6; ++slot) {
                const int skillId = kqSkillIdOf(id, slot);
                record.skillId[static_cast<size_t>(slot)] = skillId;
                addSkillRecord(skillId, ESkillDamageType::Physic);
                config->edit<kqSkillTable>().records[skillId].flyEffectId = kFly;
            }
        }
        makeRegistry();
        system->watch = &watch;
    }
    ~TroopSkillsTest() override {
        system->watch = nullptr;
        g_EffectSystem->clear();
    }

    // A buff record of a type lasting `rounds`, so that the buff system makes it.
    void addBuff(int id, int type, int rounds = 1) {
        kqBuffRecord& r = config->edit<kqBuffTable>().records[id];
        r.id = id;
        r.name = "buff" + std::to_string(id);
        r.buffType = type;
        r.round = rounds;
        r.replaceadd = BUFF_REPLACE;
    }
    int madeOn(const kqHero* carrier, int buffId) const {
        int n = 0;
        for (const auto& made : watch.buffs) n += made.carrier == carrier && made.buffId == buffId;
        return n;
    }

    RecordingWatch watch;
};

}  // namespace kittest
