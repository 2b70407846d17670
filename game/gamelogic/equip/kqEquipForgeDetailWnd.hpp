#pragma once
// The forge: one piece of equipment, worn by a hero or lying in the bag. On one side the
// read-only detail page (kqEquipForgeDetail_Detail); on the other the forge panel with its two
// tabs, upgrade and gems; two arrows step to the previous or next piece of the slot, in the
// equipment bag's order (worn pieces first). The gem tab's red dot says a gem can go in or the
// next hole can be opened. The window redraws on every bag and hero change, shown or not.
#include <array>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/wnd/kqTabWnd.hpp"

class kqEquipForgePanel;
class kqEquipForgeDetail_Detail;
class kqMoneyPanel;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

// What the forge panel's pages answer: the current piece and its wearer (or none).
class kqEquipForgePage : public engine::Ref {
public:
    virtual void refresh(const nlohmann::ordered_json* hero, const nlohmann::ordered_json* equip) = 0;
};

// The tabbed half of the forge: the two pages over their layers and the overlay that covers
// them (no piece, or a piece the gem tab does not serve).
class kqEquipForgePanel : public engine::Ref {
public:
    static constexpr int kTagUpgradeLayer = 1, kTagGemLayer = 2, kTagDisable = 3, kTagDisableTitle = 1;
    static constexpr int kStrNoPiece = 400316, kStrGemsFromPurple = 400318;

    kqEquipForgePanel(engine::Node* layoutRoot, engine::Node* panelNode);
    // Without a piece the overlay reads 400316; with a piece on the gem tab, 400318.
    void setDiablePanelVisible(bool visible, const nlohmann::ordered_json* equip = nullptr, int tab = 0);
    kqEquipForgePage* page(int tab) const;
    engine::Node* tabLayer(int tab) const;
    engine::Node* disableLayer() const { return m_disableLayer; }
    engine::Label* disableTitle() const { return m_title; }

private:
    engine::Node* m_parent = nullptr;
    engine::Node* m_layer = nullptr;
    std::array<engine::Node*, 2> m_tabLayers{};
    std::array<engine::RefPtr<kqEquipForgePage>, 2> m_module;
    engine::Node* m_disableLayer = nullptr;
    engine::Label* m_title = nullptr;
};

class kqEquipForgeDetailWnd : public kqTabWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "equip_forge_panel";
    static constexpr int kTagDetail = 1, kTagPanel = 2, kTagTabUpgrade = 11, kTagTabGem = 12, kTagLeftImage = 21,
                         kTagLeftButton = 22, kTagRightImage = 23, kTagRightButton = 24, kTagClose = 31;
    // Where the gem tab's red dot stands on its button.
    static constexpr float kDotX = 140, kDotY = 70;

    static engine::RefPtr<kqEquipForgeDetailWnd> create();
    const char* kindName() const override { return "kqEquipForgeDetailWnd"; }
    ~kqEquipForgeDetailWnd() override;

    // Without keepTab the upgrade tab is selected; with it the current tab stays.
    void refresh(long long itemId, int heroTemplateId, std::optional<int> keepTab = std::nullopt);
    void refreshCurEquip();
    void doSelectTab() override;
    // The gem tab's dot; whether it shows.
    bool refreshNotify();
    void playerOptSucEffect(int effectId, std::optional<double> critValue = std::nullopt);
    void onLeft();
    void onRight();
    // The piece before (previous) or after this one in its slot's order; none at the ends.
    std::optional<std::pair<long long, int>> getPrevNextEquip(bool previous) const;
    void gotoSelectEquip(bool previous);
    void refreshArrowVisible();
    void doDestroy() override;

    long long itemId() const { return m_itemId; }
    int heroTemplateId() const { return m_heroTemplateId; }
    int equipType() const { return m_equipType; }
    const Json* equip() const { return m_hasEquip ? &m_equip : nullptr; }
    const Json* hero() const { return m_hasHero ? &m_hero : nullptr; }
    kqEquipForgePanel* equipPanel() const { return m_equipPanel.get(); }
    kqEquipForgeDetail_Detail* detailPanel() const { return m_detailPanel.get(); }
    kqEquipForgePage* page(int tab) const { return m_equipPanel ? m_equipPanel->page(tab) : nullptr; }
    engine::Node* leftArrow() const { return m_btnLeft; }
    engine::Node* rightArrow() const { return m_btnRight; }
    engine::Sprite* gemDot() const { return m_gemDot.get(); }
    engine::ControlButton* tabButton(int tab) const;
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    long long m_itemId = 0;
    int m_heroTemplateId = 0;
    int m_equipType = 1;
    Json m_equip;
    bool m_hasEquip = false;
    Json m_hero;
    bool m_hasHero = false;
    bool m_pagesConnected = false;
    engine::RefPtr<kqEquipForgePanel> m_equipPanel;
    engine::RefPtr<kqEquipForgeDetail_Detail> m_detailPanel;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
    engine::RefPtr<engine::Sprite> m_gemDot;
    engine::ControlButton* m_tabButtons[2] = {};
    engine::Node* m_imgLeft = nullptr;
    engine::Node* m_imgRight = nullptr;
    engine::ControlButton* m_btnLeft = nullptr;
    engine::ControlButton* m_btnRight = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
};
