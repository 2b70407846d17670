#pragma once
// A hero trial's difficulties: the trial's name and rule, what a fight costs, the entries left
// today, and its six difficulties side by side in a sliding list, each with its picture, the
// role level it needs, the stars won, its awards and the buttons to fight or sweep. Closing it
// refreshes the trial types.
//
// Layout herotrialdetail: the title (tag 1), the rule text (2), the cost box (3: stamina icon 1,
// digits badge 2), the entries box (4: digits badge 2), the left and right arrows (5, 6), the
// list area (7) and the close button (8). Layout tb_herotrial_disSel (250 x 322): the picture
// (1), the stars (2 to 4), three award places (5 to 7), the sweep (8), fight (9) and large
// fight (10) buttons and the required-level label (11).
#include <array>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqHeroTrial_RewItem;
class kqTableViewHelper;

class kqHeroTrialListItem : public engine::Node {
public:
    static constexpr const char* kLayout = "tb_herotrial_disSel";
    static constexpr float kWidth = 250, kHeight = 322;
    static constexpr int kAwards = 3;
    static engine::RefPtr<kqHeroTrialListItem> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqHeroTrialListItem"; }

    void refresh(int type, int level);
    // The checks of a fight, then the lineup screen in the trial's mode.
    void onFight();
    // The checks of a sweep, then the sweep request.
    void onSaodang();

    int level() const { return m_level; }
    bool greyed() const { return m_greyed; }
    engine::Sprite* picture() const { return m_picture; }
    engine::Sprite* star(int k) const { return m_stars[k]; }
    kqHeroTrial_RewItem* award(int k) const { return m_awards[k]; }
    engine::ControlButton* btnSaodang() const { return m_btnSaodang; }
    engine::ControlButton* btnFight() const { return m_btnFight; }
    engine::ControlButton* btnBigFight() const { return m_btnBigFight; }
    engine::Label* lbNeedLevel() const { return m_lbNeedLevel; }

private:
    // The role level the difficulty needs (0 without its record).
    int needRoleLevel() const;
    // True after the bubble when the role is below the difficulty's level.
    bool refuseLevel() const;

    int m_type = 1;
    int m_level = 1;
    int m_costjunling = 0;
    int m_leftTimes = 0;
    bool m_greyed = false;
    engine::Sprite* m_picture = nullptr;
    std::array<engine::Sprite*, 3> m_stars{};
    std::array<kqHeroTrial_RewItem*, kAwards> m_awards{};
    engine::ControlButton* m_btnSaodang = nullptr;
    engine::ControlButton* m_btnFight = nullptr;
    engine::ControlButton* m_btnBigFight = nullptr;
    engine::Label* m_lbNeedLevel = nullptr;
};

class kqHeroTrialDetailWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "herotrialdetail";
    static constexpr int kLevels = 6;
    static engine::RefPtr<kqHeroTrialDetailWnd> create();
    const char* kindName() const override { return "kqHeroTrialDetailWnd"; }

    void refresh(int type);
    void confirmCreateView(int type);
    void refreshItems();
    void onBattleEnd();
    void doDestroy() override;

    int type() const { return m_type; }
    const std::vector<engine::RefPtr<kqHeroTrialListItem>>& items() const { return m_items; }
    engine::Label* lbTitle() const { return m_lbTitle; }
    engine::Label* lbDesc() const { return m_lbDesc; }
    engine::LabelAtlas* costLabel() const { return m_cost.get(); }
    engine::LabelAtlas* timesLabel() const { return m_times.get(); }
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    bool init();

    int m_type = 1;
    int m_leftTimes = 0;
    int m_costjunling = 0;
    std::vector<engine::RefPtr<kqHeroTrialListItem>> m_items;
    engine::RefPtr<kqTableViewHelper> m_list;
    engine::Label* m_lbTitle = nullptr;
    engine::Label* m_lbDesc = nullptr;
    engine::RefPtr<engine::LabelAtlas> m_cost, m_times;
    engine::Sprite* m_arrowLeft = nullptr;
    engine::Sprite* m_arrowRight = nullptr;
    engine::Node* m_listArea = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::RefPtr<engine::LayoutReader> m_reader;
};

namespace kqWnd {
void registerHeroTrialDetailWnds(kqWndTable& table);
}  // namespace kqWnd
