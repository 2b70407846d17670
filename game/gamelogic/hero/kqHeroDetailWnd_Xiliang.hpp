#pragma once
// The refinement tab of the hero detail window and its result window. The tab shows a hero's
// three main values split into base and refinement extra, each extra's bar against the most a
// refinement can give at the hero's stage (a stage is ten hero levels), and the two kinds of
// refinement: ordinary for gold, a few a day (the server counts them), and reinforced for
// diamonds. The server rolls; the result window shows the extras now beside the roll and
// keeps the old ones or takes the new.
#include <array>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class ProgressTimer;
class Sprite;
}  // namespace engine

// The refinement stage of a hero level: ten levels a stage, levels 0 to 9 the first.
int xiliangStage(int heroLevel);
// The most a refinement gives each main value at a stage of a template quality (1 to 6) from
// the refinement configuration: the entry of the stage capped at 9. None for a quality outside
// the configuration.
std::optional<double> xiliangMax(int quality, int stage);

class kqHeroDetailWnd_Xiliang : public kqHeroDetailPanel {
public:
    using Json = nlohmann::ordered_json;
    // Tags of the tab's layer: the stage number's place, the hint, the three rows, the two
    // refinement kinds and the refine button.
    static constexpr int kTagStage = 1, kTagHint = 4, kTagRow = 5, kTagPutong = 8, kTagJiaqiang = 9, kTagRefine = 22;
    // In a row: the two titles, the base value, the extra value and the bar's background.
    static constexpr int kTagTitle1 = 1, kTagTitle2 = 2, kTagBase = 3, kTagExtra = 4, kTagBarBg = 5;
    // In a kind: its button, highlight, icon, cost, description and check mark.
    static constexpr int kTagTypeButton = 1, kTagHighlight = 2, kTagIcon = 3, kTagCost = 4, kTagDesc = 5, kTagCheck = 6;
    static constexpr int kTypePutong = 1, kTypeJiaqiang = 2;
    static constexpr int kMaxPutong = 3;
    static constexpr int kStrTitle = 400309, kStrHint = 400487, kStrPutongLeft = 400488, kStrLimit = 500184,
                         kStrAsk = 600439, kStrAskGold = 600440, kStrAskDiamond = 600441, kStrGoldShort = 400211;
    static constexpr int kStrRowTitles[3][2] = {{400481, 400482}, {400483, 400484}, {400485, 400486}};

    explicit kqHeroDetailWnd_Xiliang(engine::Node* layer);
    void refresh(const Json* hero) override;
    void onRadioPutong() { onSelectRefreshType(kTypePutong); }
    void onRadioJiaqiang() { onSelectRefreshType(kTypeJiaqiang); }
    void onSelectRefreshType(int type);
    void onRefreshAttr();

    int opType() const { return m_opType; }
    bool refreshFirst() const { return m_refreshFirst; }
    engine::LabelAtlas* stage() const { return m_stage; }
    engine::Label* hint() const { return m_hint; }
    engine::Label* base(int row) const { return row >= 1 && row <= 3 ? m_rows[row - 1].base : nullptr; }
    engine::Label* extra(int row) const { return row >= 1 && row <= 3 ? m_rows[row - 1].extra : nullptr; }
    engine::ProgressTimer* bar(int row) const { return row >= 1 && row <= 3 ? m_rows[row - 1].bar : nullptr; }
    engine::Label* cost(int type) const { return type == kTypePutong || type == kTypeJiaqiang ? m_types[type - 1].cost : nullptr; }
    engine::Label* desc(int type) const { return type == kTypePutong || type == kTypeJiaqiang ? m_types[type - 1].desc : nullptr; }
    engine::Sprite* check(int type) const { return type == kTypePutong || type == kTypeJiaqiang ? m_types[type - 1].check : nullptr; }
    engine::ControlButton* btnRefine() const { return m_refine; }
    engine::ControlButton* btnType(int type) const {
        return type == kTypePutong || type == kTypeJiaqiang ? m_types[type - 1].button : nullptr;
    }

private:
    struct Row {
        engine::Label* base = nullptr;
        engine::Label* extra = nullptr;
        engine::ProgressTimer* bar = nullptr;
    };
    struct Type {
        engine::ControlButton* button = nullptr;
        engine::Node* highlight = nullptr;
        engine::Label* cost = nullptr;
        engine::Label* desc = nullptr;
        engine::Sprite* check = nullptr;
    };
    void send(int type);

    engine::Node* m_layer = nullptr;
    engine::LabelAtlas* m_stage = nullptr;
    engine::Label* m_hint = nullptr;
    std::array<Row, 3> m_rows{};
    std::array<Type, 2> m_types{};
    engine::ControlButton* m_refine = nullptr;
    int m_opType = kTypePutong;
    bool m_refreshFirst = true;
    Json m_hero;
    int m_level = 0;
    int m_refreshCount = 0;
};

// The result of a refinement: the extras in force beside the roll, keep old or use new. It has
// no close button: the keep or replace event hides it.
class kqHeroDetailWnd_XiliangResult : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "hero_xilianResult";
    // Tags: the title, the rows 11 to 13 (each with the title, old value, arrow and new value)
    // and the two buttons.
    static constexpr int kTagTitle = 1, kTagRow = 11, kTagUseOld = 23, kTagUseNew = 24;
    static constexpr int kTagRowTitle = 1, kTagOld = 2, kTagArrow = 3, kTagNew = 4;
    static constexpr int kStrRowTitles[3] = {400489, 400490, 400491};

    static engine::RefPtr<kqHeroDetailWnd_XiliangResult> create();
    ~kqHeroDetailWnd_XiliangResult() override;
    const char* kindName() const override { return "kqHeroDetailWnd_XiliangResult"; }

    bool init();
    void refresh(const Json* heroData);
    void onUseNew();
    void onUseOld();
    void doDestroy() override;

    engine::Label* oldValue(int row) const { return row >= 1 && row <= 3 ? m_rows[row - 1].oldValue : nullptr; }
    engine::Label* newValue(int row) const { return row >= 1 && row <= 3 ? m_rows[row - 1].newValue : nullptr; }
    engine::Sprite* arrow(int row) const { return row >= 1 && row <= 3 ? m_rows[row - 1].arrow : nullptr; }
    engine::ControlButton* btnUseOld() const { return m_useOld; }
    engine::ControlButton* btnUseNew() const { return m_useNew; }

private:
    struct Row {
        engine::Label* oldValue = nullptr;
        engine::Sprite* arrow = nullptr;
        engine::Label* newValue = nullptr;
    };
    std::array<Row, 3> m_rows{};
    engine::ControlButton* m_useOld = nullptr;
    engine::ControlButton* m_useNew = nullptr;
    engine::Vec2 m_useOldPlace, m_useNewPlace;
    int m_templateId = 0;
    engine::RefPtr<engine::LayoutReader> m_reader;
};

namespace kqWnd {
// The result window's row, and what opens it when a refinement's answer comes.
void registerHeroXiliangWnds(kqWndTable& table);
void registerHeroXiliangScreens();
}  // namespace kqWnd
