#pragma once
// The hero detail window: one owned hero with a fixed avatar panel (figure, name, level,
// stars, kinds, fight power), a fixed base panel (aptitude, experience, the six equipment
// slots and their buttons) and five tabs. The player steps through all owned heroes with the
// arrows or a swipe on the figure; the full hero record is asked of the server once per hero
// in the window's life. Data events refresh the current tab and mark the others, which
// refresh when next selected; only a step to another hero refreshes all five.
#include <array>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqTabWnd.hpp"

class kqHeroDetailWnd_Avatar;
class kqHeroDetailWnd_Base;
class kqHeroEquipSlot;
class kqHeroEquipSlotTips;
class kqMoneyPanel;
namespace engine {
class Sprite;
}

// What the window asks of each tab panel.
class kqHeroDetailPanel {
public:
    virtual ~kqHeroDetailPanel() = default;
    // Shows the hero record; the window may pass none (before any hero is known).
    virtual void refresh(const nlohmann::ordered_json* hero) = 0;
    virtual void free() {}
};

class kqHeroDetailWnd : public kqTabWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "hero_detail";
    static constexpr int kTagTouch = 0, kTagTabButton = 1, kTagTabLayer = 11, kTagClose = 31, kTagAvatar = 20,
                         kTagBase = 30, kTagTips = 50, kTagArrowLeft = 41, kTagArrowRight = 42, kTagButtonLeft = 43,
                         kTagButtonRight = 44;
    static constexpr int kStrLevelReach = 400193, kStrSkillOpens = 500175, kStrXilianOpens = 500176;

    static engine::RefPtr<kqHeroDetailWnd> create();
    ~kqHeroDetailWnd() override;
    const char* kindName() const override { return "kqHeroDetailWnd"; }

    bool init();
    // Shows the owned hero of the template; one not owned clears the hero and changes nothing
    // else.
    void refresh(int templateId);
    void onLeft();
    void onRight();
    // Recomputes the skill and star-up red dots.
    void visibleNotify();
    // Shows or hides the content and the money bar; the window stays open and listening.
    void setWndVisible(bool visible);
    void onFrameUpdate(double dt) override;
    void doSelectTab() override;
    bool switchTabCheck(int tab);
    void doDestroy() override;
    // The equipment selector for a slot of the shown hero, over the hidden content.
    void openEquipSelect(int itemSubType);
    // The tip of a worn slot, at a point of the screen.
    void showEquipTips(const kqHeroEquipSlot& slot, engine::Vec2 worldPoint);

    bool hasHero() const { return m_hero.is_object(); }
    kqHeroDetailPanel* panel(int tab) const { return tab >= 1 && tab <= 5 ? m_module[tab - 1].get() : nullptr; }
    const std::array<engine::Node*, 4>& arrows() const { return m_arrows; }
    int curIndex() const { return m_curIndex; }
    const Json& hero() const { return m_hero; }
    engine::Node* layer() const { return m_layer; }
    const std::unique_ptr<kqHeroDetailWnd_Avatar>& layerAvatar() const { return m_layerAvatar; }
    const std::unique_ptr<kqHeroDetailWnd_Base>& layerBase() const { return m_layerBase; }
    const std::unique_ptr<kqHeroEquipSlotTips>& layerTips() const { return m_layerTips; }

private:
    Json m_hero;
    int m_curIndex = 1;
    std::set<int> m_refreshXilianFlag;
    std::array<std::unique_ptr<kqHeroDetailPanel>, 5> m_module;
    std::array<bool, 5> m_refreshTag{true, true, true, true, true};
    std::unique_ptr<kqHeroDetailWnd_Avatar> m_layerAvatar;
    std::unique_ptr<kqHeroDetailWnd_Base> m_layerBase;
    std::unique_ptr<kqHeroEquipSlotTips> m_layerTips;
    engine::Sprite* m_btnskill_Tag = nullptr;
    engine::Sprite* m_btnstarup_Tag = nullptr;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
    engine::Node* m_layer = nullptr;          // the layout's root
    std::array<engine::Node*, 4> m_arrows{};  // the two sprites, then the two buttons

    void stepTo(int place);
    void requestFullData(int templateId);
    void onUpdateHero();
    void onSkillLevelUp();
    void onHeroStarUp();
    engine::RefPtr<engine::LayoutReader> m_reader;
};
