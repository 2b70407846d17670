#pragma once
// The treasure skill registry (g_LegendSkillSystem): turns a treasure skill id into a new skill
// object of the id's class for one side's treasure, and keeps whether the treasure dark layer
// that the big skills show is up. Made by the battle system before the two treasure controllers and kept as
// long as the battle system.
#include <functional>
#include <map>
#include <memory>

#include <nlohmann/json_fwd.hpp>

class kqBaseLegendSkill;

// The treasure dark layer as the rules know it: a big skill shows it at its opening and hides it
// at its close, and a battle's finish or a start cutting off a timeline hides it. The screen's
// layer (game/gamecore/battleview/) watches it, told of every showing and hiding, a repeated one
// too, and of the layer's end as a hiding.
class kqLegendDark {
public:
    using Watcher = std::function<void(bool shown)>;
    kqLegendDark() = default;
    kqLegendDark(const kqLegendDark&) = delete;
    kqLegendDark& operator=(const kqLegendDark&) = delete;
    ~kqLegendDark() {
        if (m_watcher) m_watcher(false);
    }
    void show() { tell(m_shown = true); }
    void hide() { tell(m_shown = false); }
    bool isShown() const { return m_shown; }
    // The screen's layer; one at a time.
    void setWatcher(Watcher watcher) { m_watcher = std::move(watcher); }
    bool isWatched() const { return static_cast<bool>(m_watcher); }

private:
    void tell(bool shown) const {
        if (m_watcher) m_watcher(shown);
    }
    bool m_shown = false;
    Watcher m_watcher;
};

class kqLegendSkillSystem {
public:
    using Creator = std::function<std::unique_ptr<kqBaseLegendSkill>(int forceType, const nlohmann::ordered_json& godEquip,
                                                                     int skillId)>;

    // The registry with its 24 creators.
    static kqLegendSkillSystem* create();
    ~kqLegendSkillSystem() = default;
    kqLegendSkillSystem(const kqLegendSkillSystem&) = delete;
    kqLegendSkillSystem& operator=(const kqLegendSkillSystem&) = delete;

    void init();
    // A new skill object of the id's class, or nothing: silently for an id without a creator (0,
    // absent, unknown), with the line "warning: can not find valid legendSkill: <id>" when the
    // creator makes nothing.
    std::unique_ptr<kqBaseLegendSkill> createSkill(int forceType, const nlohmann::ordered_json& godEquip, int skillId);

    // Takes the treasure dark layer away, where it shows (a battle's end or a start cutting off a
    // big skill's timeline).
    void hideDarkLayer() { legendDark.hide(); }

    std::map<int, Creator> funCreator;
    kqLegendDark legendDark;

private:
    kqLegendSkillSystem() = default;
};

// g_LegendSkillSystem is declared in battle/kqCombatGlobal.hpp.
