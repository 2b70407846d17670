#pragma once
// The legion blessing window (the main scene's wndLegionBless): the five attributes a member
// can bless for a day, in a row of cells (physical attack, physical defence, magic attack,
// magic defence, HP). A cell without a running blessing offers it for its diamonds; one with a
// blessing counts its time down and offers it again once it runs out. Made on first use and
// kept; its count-down goes on while it is hidden, and every purchase answer refreshes it.
//
// Layout legionBless: the touch button (tag 0), the panel (1) with the list area (2), the info
// button (3), the info panel (4) and the close button (31). Layout tb_legionbless_item: the
// attribute's picture (1), its description (2), the purchase panel (3: bless button 1, price
// 2) and the running panel (4: time left 1).
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class kqTableViewHelper;
class kqWndStack;

// One attribute: its picture and name with the growth the legion's level gives, and either its
// price or the time its blessing has left, stepped once a second.
class kqLegionBlessItem : public engine::Node {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "tb_legionbless_item";
    static constexpr float kWidth = 240;
    static constexpr int kTagImage = 1, kTagDesc = 2, kTagBuyPanel = 3, kTagActivePanel = 4;
    static constexpr int kTagBless = 1, kTagPrice = 2, kTagTime = 1;

    static engine::RefPtr<kqLegionBlessItem> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqLegionBlessItem"; }

    // The attrList row ({attrType, desc}); nothing for none.
    void refresh(const Json* row);
    // The frame's count-down: at most one step a second of the clock.
    void update();
    void onBless();

    int attrType() const;
    double secondsLeft() const { return m_secondsLeft; }
    engine::Sprite* image() const { return m_image; }
    engine::Label* desc() const { return m_desc; }
    engine::Node* buyPanel() const { return m_buyPanel; }
    engine::Node* activePanel() const { return m_activePanel; }
    engine::ControlButton* btnBless() const { return m_btnBless; }
    engine::Label* price() const { return m_price; }
    engine::Label* time() const { return m_time; }
    // The picture of an attribute's cell, "" for another.
    static std::string picture(int attrType);

private:
    bool init(engine::Node* layoutNode);
    void showPanels();

    std::optional<Json> m_row;
    double m_secondsLeft = 0;
    double m_lastStep = 0;
    engine::Sprite* m_image = nullptr;
    engine::Label* m_desc = nullptr;
    engine::Node* m_buyPanel = nullptr;
    engine::Node* m_activePanel = nullptr;
    engine::ControlButton* m_btnBless = nullptr;
    engine::Label* m_price = nullptr;
    engine::Label* m_time = nullptr;
};

class kqLegionBless : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "legionBless";
    static constexpr int kTagTouch = 0, kTagPanel = 1, kTagList = 2, kTagInfo = 3, kTagInfoPanel = 4, kTagClose = 31;

    static engine::RefPtr<kqLegionBless> create();
    const char* kindName() const override { return "kqLegionBless"; }

    void refresh();
    void onFrameUpdate(double dt) override;
    void doDestroy() override;

    size_t cellCount() const { return m_cells.size(); }
    kqLegionBlessItem* cell(size_t k) const { return k < m_cells.size() ? m_cells[k].get() : nullptr; }
    engine::ControlButton* btnInfo() const { return m_btnInfo; }
    engine::Node* infoPanel() const { return m_infoPanel; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    bool init();
    void onBought();

    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Node* m_listArea = nullptr;
    engine::ControlButton* m_btnInfo = nullptr;
    engine::Node* m_infoPanel = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::RefPtr<kqTableViewHelper> m_list;
    std::vector<engine::RefPtr<kqLegionBlessItem>> m_cells;
    std::vector<Json> m_rows;
};

namespace kqWnd {

inline constexpr kqWndId LegionBless{"wndLegionBless"};

void showLegionBlessWnd(kqWndStack& stack);

}  // namespace kqWnd
