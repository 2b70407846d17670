#pragma once
// The formation editor: one modal window in which the player arranges any lineup of the game's
// battle modes. It is told which lineup by a lineup type (FormationType_...), shows it on the
// grid of nine cells and three partner slots over a battle background, lists the player's
// heroes to drag in, the learnt formations to preview, the matched formation's badge, the
// lineup's combat power and treasure, and three press-and-hold tips.
//
// Every edit changes the lineup record at once and stores it on the device right after. The
// arena defence lineup and the second and third city-defence lineups also go to the server when
// the window closes; the others travel only inside the battle requests of other windows.
//
// Lifecycle: create (layout, panels, tips, observers) -> show -> refresh(type) -> edits, each
// answered by the lineup's change event (onFormationChanged) -> close (onCloseWnd) -> hide
// (onHide). lastShape and btnCount outlive openings; doDestroy unregisters the observers.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqBaseFormation;
class kqCombatScene;
class kqFormationBubble;
class kqFormationSlotPanel;
class kqFormationListPanel;
class kqHeroListPanel;
class kqFormationFateTip;
class kqFormationSupportTip;
class kqFormationHeroTip;
class kqUIAnimation;
class kqWndStack;
namespace engine {
class ControlButton;
class Sprite;
}  // namespace engine

class kqFormationWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqFormationWnd> create();
    ~kqFormationWnd() override;
    // Unregisters the observers and frees the hero list.
    void doDestroy() override;
    const char* kindName() const override { return "kqFormationWnd"; }

    // --- opening and the lineup ---------------------------------------------------------------
    // Opens the editor on a lineup type: the auto formation button (not for the expedition), the
    // battle background of the battle system's scene, the hero list, the formation list, the
    // grid; the badge hides.
    void refresh(int type);
    // The lineup record of editType; nullptr for a type outside the sixteen.
    kqBaseFormation* getCurFormation() const;
    // The lineup a type edits: the player object's handlers' (made on entering the game), else
    // one of the window's own loaded from the device; the embattle type edits the embattle
    // window's lineup, the hero trial the embattle window's while it prepares a trial.
    std::shared_ptr<kqBaseFormation> lineupOf(int type) const;
    // The heroes a type's hero list and auto formation leave out (the other teams' and the
    // other defence lineups'); nothing for a type that leaves none out.
    std::optional<std::vector<int>> excludedHeroes(int type) const;
    // The slot panel's twelve slot nodes, by slot index 1 to 12.
    std::map<int, engine::Node*> getFormationSlots() const;

    // --- controls -----------------------------------------------------------------------------
    void onAutoFormation();
    void onCloseWnd();
    void onFateTouchDown();
    void onFateTouchEnd();
    void onSupportTouchDown();
    void onSupportTouchEnd();
    // The tutorial's close hook: a hook that returns exactly false keeps the window open.
    void setCloaseFunc(std::function<std::optional<bool>()> hook) { m_guideHideFunc = std::move(hook); }
    void setFormationGuideTips(int formationId);

    int editType() const { return m_editType; }
    int lastShape() const { return m_lastShape; }
    engine::ControlButton* btnAutoFormation() const { return m_btnAutoFormation; }
    engine::ControlButton* btnClose() const { return m_btnClose; }
    engine::Node* nodeClose() const { return m_nodeClose; }

    kqUIAnimation* editingAnimation() const { return m_editingAnimation.get(); }
    engine::Node* layerAnimation() const { return m_layerAnimation; }
    kqFormationSlotPanel* panelFormationSlots() const { return m_slotPanel.get(); }
    kqFormationListPanel* panelFormationList() const { return m_listPanel.get(); }
    kqHeroListPanel* panelHeroList() const { return m_heroList.get(); }
    kqFormationHeroTip* heroTip() const { return m_heroTip.get(); }
    kqFormationFateTip* fateTip() const { return m_fateTip.get(); }
    kqFormationSupportTip* supportTip() const { return m_supportTip.get(); }
    kqCombatScene* layerScene() const { return m_layerScene.get(); }
    const std::vector<engine::Node*>& layerGarbages() const { return m_garbages; }
    engine::Node* badge() const { return m_badge; }

    // Layout tags of "formation_new".
    static constexpr const char* kLayout = "formation_new";
    static constexpr int kTagPanel = 1, kTagNodeClose = 2, kTagAuto = 3, kTagFate = 4, kTagSupport = 5, kTagGrid = 6,
                         kTagGodEquip = 7, kTagCurFormation = 8, kTagPower = 9, kTagGarbageFirst = 10,
                         kTagFormationList = 14, kTagHeroList = 15, kTagMaskUp = 16, kTagMaskDown = 17,
                         kTagBadge = 18, kTagLayerAnimation = 19;
    // Inside the badge and the animation layer.
    static constexpr int kTagBadgeImage = 1, kTagBadgeName = 2, kTagBadgeBubble = 3;
    static constexpr int kTagHeroTip = 1, kTagFateTip = 2, kTagSupportTip = 3;
    static constexpr float kBadgeDelay = 1.0f;

private:
    bool init();
    void onFormationChanged();
    void badgeStep();
    void onHide();

    engine::RefPtr<engine::LayoutReader> m_reader;
    std::unique_ptr<kqFormationSlotPanel> m_slotPanel;
    std::unique_ptr<kqFormationListPanel> m_listPanel;
    std::unique_ptr<kqHeroListPanel> m_heroList;
    std::unique_ptr<kqFormationHeroTip> m_heroTip;
    std::unique_ptr<kqFormationFateTip> m_fateTip;
    std::unique_ptr<kqFormationSupportTip> m_supportTip;
    engine::RefPtr<kqUIAnimation> m_editingAnimation;
    engine::RefPtr<kqCombatScene> m_layerScene;
    engine::Node* m_layerAnimation = nullptr;
    engine::Node* m_badge = nullptr;
    engine::Sprite* m_badgeImage = nullptr;
    engine::Sprite* m_badgeName = nullptr;
    kqFormationBubble* m_badgeBubble = nullptr;
    std::vector<engine::Node*> m_garbages;
    mutable std::map<int, std::shared_ptr<kqBaseFormation>> m_lineups;
    // --- what the lineup editor keeps between touches ------------------------------------------
    int m_editType = -1;
    int m_lastShape = 0;
    int m_btnCount = 1;
    bool m_btnAutoTouch = false;
    int m_maxFormationHero = 5;
    std::function<std::optional<bool>()> m_guideHideFunc;
    engine::ControlButton* m_btnAutoFormation = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::ControlButton* m_btnFate = nullptr;
    engine::ControlButton* m_btnSupport = nullptr;
    engine::Node* m_nodeClose = nullptr;
};

namespace kqWnd {
inline constexpr kqWndId Formation{"wndFormation"};
inline constexpr kqWndId FormationTip{"wndFormationTip"};

// The editor on a lineup type: made modal, shown, refreshed with the type.
void showFormationEdit(kqWndStack& stack, int lineupType);
// The shortcuts of the registry, one lineup type each.
void showFormation(kqWndStack& stack);
void showArenaShieldFormation(kqWndStack& stack);
void showArenaAttackFormation(kqWndStack& stack);
void showYuanZhengFormation(kqWndStack& stack);
void showEmbattleFormation(kqWndStack& stack);
void showPataFormation(kqWndStack& stack);
void showHeroTrialFormation(kqWndStack& stack);
// The second or third defence lineup of an own city (formation type 2 or 3): the world handler
// copies it to compare on close, and the request template gets the city and treasure first.
void showCityDefenceFormation(kqWndStack& stack, int formationType, long long nodeId, int godEquipId);
// The formation tip window with a formation science id (0: hides it), without a modal layer.
void showFormationTip(kqWndStack& stack, int techId);
// Hides the formation tip when it exists and is shown.
void hideFormationTip(kqWndStack& stack);
// A registry operation by its name ("showFormation"); false for a name it does not know.
bool runOperation(kqWndStack& stack, const std::string& name);

void registerFormationWnds(kqWndTable& table);
}  // namespace kqWnd
