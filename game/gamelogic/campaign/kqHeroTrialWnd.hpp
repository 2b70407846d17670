#pragma once
// The hero trials: the four trial types side by side, each open on its days of the week. An
// open type shows the entries left today out of the VIP level's; a closed one is greyed and
// shows its open days. Touching an open type opens its difficulties with its own lineup.
//
// Layout herotrial: the background (tag 10) and the four trial nodes (tags 1 to 4), each with
// its button (1), entries badge (2) and open-days label (3).
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqMoneyPanel;

// A trial type's icon; no window makes it yet.
class kqHeroTrial_TypeItem : public engine::Node {
public:
    static engine::RefPtr<kqHeroTrial_TypeItem> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqHeroTrial_TypeItem"; }
    void refresh(int type);

    engine::Sprite* icon() const { return m_icon; }
    engine::ControlButton* button() const { return m_button; }

private:
    engine::Sprite* m_icon = nullptr;
    engine::ControlButton* m_button = nullptr;
};

class kqHeroTrialWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "herotrial";
    static constexpr int kTypes = 4;
    static engine::RefPtr<kqHeroTrialWnd> create();
    const char* kindName() const override { return "kqHeroTrialWnd"; }

    void doShowRefresh() { refresh(); }
    void refresh();
    void onDetailTouch(int type);
    void doDestroy() override;
    // "T2,T4,CN" and its words, for the days of a trial's openDay (1 Monday ... 7 Sunday).
    static std::string openDaysText(const std::vector<int>& days);
    // The trial table's record of a type (its place in the table), or nullptr.
    static const nlohmann::ordered_json* trialRecord(int type);

    struct Trial {
        engine::ControlButton* button = nullptr;
        engine::Sprite* badge = nullptr;
        engine::RefPtr<engine::LabelAtlas> entries;
        engine::Label* openDays = nullptr;
    };
    // By type, 1 to 4.
    const Trial& trial(int type) const { return m_trials.at(static_cast<size_t>(type - 1)); }

private:
    bool init();
    std::array<Trial, kTypes> m_trials{};
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
    engine::RefPtr<engine::LayoutReader> m_reader;
};

namespace kqWnd {
void registerHeroTrialWnds(kqWndTable& table);
}  // namespace kqWnd
