#pragma once
// The legion battle's two rankings, lists of the rows the server sends in its order: last
// week's legions (kqLegionBattleLastweekRankWnd, from the sign-up window) and the members'
// scores (kqLegionBattleMemberRankWnd, from the fight window). Ranks 1 to 3 show their medals,
// others their number on the rank mark. A later answer of as many rows refills the rows in
// place; another number rebuilds the list.
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqTableViewHelper;
namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class ScrollView;
class Sprite;
}  // namespace engine

// A row of either ranking, on a node of its row layout.
class kqLegionBattleRankItem : public engine::Ref {
public:
    using Json = nlohmann::ordered_json;
    static constexpr int kTagMedal = 1, kTagRankMark = 2, kTagRank = 3;
    static constexpr const char* kMedals[] = {"image/rank/top_first.png", "image/rank/top_second.png",
                                              "image/rank/top_third.png"};
    static constexpr float kRankScale = 0.7f, kNumberScale = 0.5f;

    virtual void refresh(const Json& entry) = 0;
    engine::Node* node() const { return m_node.get(); }
    engine::Sprite* medal() const { return m_medal; }
    engine::Node* rankMark() const { return m_rankMark; }
    engine::LabelAtlas* rank() const { return m_rank; }

protected:
    void bind(engine::Node* node);
    // Ranks 1 to 3 their medal, another its number on the mark.
    void showRank(const Json& rank);

    engine::RefPtr<engine::Node> m_node;
    engine::Sprite* m_medal = nullptr;
    engine::Node* m_rankMark = nullptr;
    engine::LabelAtlas* m_rank = nullptr;
};

class kqLegionBattleLastweekRankItem : public kqLegionBattleRankItem {
public:
    static constexpr const char* kLayout = "tb_legionbattle_lastweekrank_cell";
    static constexpr int kTagEmblem = 4, kTagName = 5, kTagLevel = 6, kTagGrade = 7;
    static engine::RefPtr<kqLegionBattleLastweekRankItem> create(engine::Node* node);
    void refresh(const Json& entry) override;
    engine::Sprite* emblem() const { return m_emblem; }
    engine::Label* name() const { return m_name; }
    engine::Label* level() const { return m_level; }
    engine::LabelAtlas* grade() const { return m_grade; }

private:
    engine::Sprite* m_emblem = nullptr;
    engine::Label* m_name = nullptr;
    engine::Label* m_level = nullptr;
    engine::LabelAtlas* m_grade = nullptr;
};

class kqLegionBattleMemberRankItem : public kqLegionBattleRankItem {
public:
    static constexpr const char* kLayout = "tb_legionbattle_memberrank_cell";
    static constexpr int kTagFrame = 4, kTagHead = 5, kTagName = 6, kTagLevel = 7, kTagVip = 8, kTagGrade = 9,
                         kTagFight = 10;
    static engine::RefPtr<kqLegionBattleMemberRankItem> create(engine::Node* node);
    void refresh(const Json& entry) override;
    engine::Sprite* head() const { return m_head; }
    engine::Label* name() const { return m_name; }
    engine::LabelAtlas* level() const { return m_level; }
    engine::LabelAtlas* vip() const { return m_vip; }
    engine::LabelAtlas* grade() const { return m_grade; }
    engine::LabelAtlas* fight() const { return m_fight; }

private:
    engine::Sprite* m_frame = nullptr;
    engine::Sprite* m_head = nullptr;
    engine::Label* m_name = nullptr;
    engine::LabelAtlas* m_level = nullptr;
    engine::LabelAtlas* m_vip = nullptr;
    engine::LabelAtlas* m_grade = nullptr;
    engine::LabelAtlas* m_fight = nullptr;
};

// What the two windows share: the layout, the list and its rows.
class kqLegionBattleRankListWnd : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr int kTagTouch = 0, kTagPanel = 1, kTagTitle = 2, kTagList = 3, kTagClose = 31;
    static constexpr float kRowWidth = 750, kRowHeight = 90;

    // The answer: the list made when its length changed, then every row refilled.
    void refresh(const Json& answer);
    void confirmCreateView(const Json& answer);
    void refreshItems(const Json& answer);
    void doDestroy() override;

    size_t rowCount() const { return m_rows.size(); }
    kqLegionBattleRankItem* row(size_t k) const { return k < m_rows.size() ? m_rows[k].get() : nullptr; }
    engine::ScrollView* listView() const { return m_listView; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

protected:
    bool initList(const char* layout);
    // The answer's list of this ranking.
    virtual const Json& entries(const Json& answer) const = 0;
    virtual const char* rowLayout() const = 0;
    virtual engine::RefPtr<kqLegionBattleRankItem> makeRow(engine::Node* node) const = 0;

private:
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Node* m_listArea = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::RefPtr<kqTableViewHelper> m_list;
    engine::ScrollView* m_listView = nullptr;
    std::vector<engine::RefPtr<kqLegionBattleRankItem>> m_rows;
};

class kqLegionBattleLastweekRankWnd : public kqLegionBattleRankListWnd {
public:
    static constexpr const char* kLayout = "legionbattle_lastweekRank";
    static engine::RefPtr<kqLegionBattleLastweekRankWnd> create();
    const char* kindName() const override { return "kqLegionBattleLastweekRankWnd"; }

protected:
    const Json& entries(const Json& answer) const override;
    const char* rowLayout() const override { return kqLegionBattleLastweekRankItem::kLayout; }
    engine::RefPtr<kqLegionBattleRankItem> makeRow(engine::Node* node) const override;
};

class kqLegionBattleMemberRankWnd : public kqLegionBattleRankListWnd {
public:
    static constexpr const char* kLayout = "legionbattle_memberRank";
    static engine::RefPtr<kqLegionBattleMemberRankWnd> create();
    const char* kindName() const override { return "kqLegionBattleMemberRankWnd"; }

protected:
    const Json& entries(const Json& answer) const override;
    const char* rowLayout() const override { return kqLegionBattleMemberRankItem::kLayout; }
    engine::RefPtr<kqLegionBattleRankItem> makeRow(engine::Node* node) const override;
};
