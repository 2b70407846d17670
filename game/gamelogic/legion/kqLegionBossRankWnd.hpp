#pragma once
// A legion boss's two rankings on one window (the main scene's wndLegionBossRank): the damage
// ranking of the players who fought it (kqLegionbossHitRankItem rows) and the clear ranking of
// the legions that killed it (kqLegionbossClearRankItem rows), in the order the server sends
// them. Each answer shows its kind's layer and title and makes its rows anew. It opens over the
// boss window, which comes back as it closes.
//
// Layout legionboss_rank: the touch button (tag 0), the panel (1) with the title label (2), the
// damage layer (3), the clear layer (4) and the close button (31). Row layouts
// tb_legionboss_damagerank and tb_legionboss_forcerank: the medal (1), the rank mark (2) and its
// number (3); the damage row's head frame (4) and head (5), name (6), level (7), VIP level (8)
// and damage (9); the clear row's emblem (4), legion name (6) and kill time (10).
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/legion/kqLegionBattleRankWnds.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

// A player of the damage ranking: {Rank, HpValue, PlayerInfo {Level, RoleName, VipLevel, HeadIconId}}.
class kqLegionbossHitRankItem : public kqLegionBattleRankItem {
public:
    static constexpr const char* kLayout = "tb_legionboss_damagerank";
    static constexpr int kTagFrame = 4, kTagHead = 5, kTagName = 6, kTagLevel = 7, kTagVip = 8, kTagDamage = 9;
    static constexpr float kVipScale = 0.5f, kDamageScale = 0.5f;
    static engine::RefPtr<kqLegionbossHitRankItem> create(engine::Node* node);
    void refresh(const Json& entry) override;
    engine::Sprite* head() const { return m_head; }
    engine::Label* name() const { return m_name; }
    engine::Label* level() const { return m_level; }
    engine::LabelAtlas* vip() const { return m_vip; }
    engine::LabelAtlas* damage() const { return m_damage; }

private:
    engine::Sprite* m_frame = nullptr;
    engine::Sprite* m_head = nullptr;
    engine::Label* m_name = nullptr;
    engine::Label* m_level = nullptr;
    engine::LabelAtlas* m_vip = nullptr;
    engine::LabelAtlas* m_damage = nullptr;
};

// A legion of the clear ranking: {Rank, LegionIconId, LegionName, PassTm}.
class kqLegionbossClearRankItem : public kqLegionBattleRankItem {
public:
    static constexpr const char* kLayout = "tb_legionboss_forcerank";
    static constexpr int kTagEmblem = 4, kTagName = 6, kTagTime = 10;
    static engine::RefPtr<kqLegionbossClearRankItem> create(engine::Node* node);
    // Without an entry the row stays as it was.
    void refresh(const Json& entry) override;
    engine::Sprite* emblem() const { return m_emblem; }
    engine::Label* name() const { return m_name; }
    engine::Label* time() const { return m_time; }

private:
    engine::Sprite* m_emblem = nullptr;
    engine::Label* m_name = nullptr;
    engine::Label* m_time = nullptr;
};

class kqLegionBossRank : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "legionboss_rank";
    static constexpr int kTagTouch = 0, kTagPanel = 1, kTagTitle = 2, kTagDamageLayer = 3, kTagClearLayer = 4,
                         kTagClose = 31;
    static constexpr float kRowHeight = 110;

    static engine::RefPtr<kqLegionBossRank> create();
    const char* kindName() const override { return "kqLegionBossRank"; }

    // The ranking of the kind (ELegionBossRank) from its answer.
    void refresh(int kind, const Json& answer);
    void doDestroy() override;

    int kind() const { return m_kind; }
    engine::Label* title() const { return m_title; }
    engine::Node* damageLayer() const { return m_damageLayer; }
    engine::Node* clearLayer() const { return m_clearLayer; }
    engine::ControlButton* btnClose() const { return m_btnClose; }
    engine::ScrollView* listView() const { return m_listView; }
    size_t rowCount() const { return m_rows.size(); }
    kqLegionBattleRankItem* row(size_t k) const { return k < m_rows.size() ? m_rows[k].get() : nullptr; }

private:
    bool init();
    void dropRows();

    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Label* m_title = nullptr;
    engine::Node* m_damageLayer = nullptr;
    engine::Node* m_clearLayer = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::RefPtr<kqTableViewHelper> m_list;
    engine::ScrollView* m_listView = nullptr;
    std::vector<engine::RefPtr<kqLegionBattleRankItem>> m_rows;
    int m_kind = 0;
};

namespace kqWnd {

inline constexpr kqWndId LegionBossRank{"wndLegionBossRank"};

// Opens the ranking window on the kind's answer, over the boss window when it shows.
void showLegionBossRankWnd(kqWndStack& stack, int kind, const nlohmann::ordered_json& answer);

}  // namespace kqWnd
