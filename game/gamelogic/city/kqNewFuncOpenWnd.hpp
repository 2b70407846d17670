#pragma once
// The two announcement cards of the city, both on the layout "newfuncopen", both kept by the
// main scene once made and shown modal over it:
//   kqNewFuncOpenWnd  a new building, campaign force, function or activity (a row of openfunc),
//                     whose tap area jumps to it through the quick links;
//   kqNewRoleLevelWnd the player's new level with the avatar on its pedestal
//                     (kqNewRoleLevelWnd.hpp).
// Each may carry a follow-up: what opens next in the chain after a won battle (the next card,
// the battle-won window). It runs once, when the card hides for any reason.
//
// Layout newfuncopen: the screen-wide tap area (tag 0) and the card (1) with its background
// (1), the turning glow (2), the title background (3) and title (4), the building part (5),
// the icon part (6: the force tag 1, the function icon 2, the activity icon 3), the avatar
// part (7: the lord, hero and building levels 1-3, the stamina cap 4, the pedestal's place 5),
// the caption (8), the hint (9) and the close button (31).
#include <functional>
#include <string>

#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Skeleton.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqNewFuncBanner : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "newfuncopen";
    static constexpr int kTagTouch = 0, kTagCard = 1, kTagGlow = 2, kTagTitleBg = 3, kTagTitle = 4,
                         kTagBuilding = 5, kTagIcon = 6, kTagAvatar = 7, kTagCaption = 8, kTagHint = 9,
                         kTagClose = 31;
    // The turning glow: 90 degrees a second.
    static constexpr float kGlowDegreesPerSecond = 90;

    // What runs once when the card hides next. A card that already has one runs both, in turn.
    void addFollowUp(std::function<void()> followUp);
    bool hasFollowUp() const { return static_cast<bool>(m_followUp); }

    engine::Node* buildingPart() const { return m_buildingPart; }
    engine::Node* iconPart() const { return m_iconPart; }
    engine::Node* avatarPart() const { return m_avatarPart; }
    engine::Label* caption() const { return m_caption; }
    engine::ControlButton* btnClose() const { return m_btnClose; }
    engine::ControlButton* tapArea() const { return m_btnTouch; }
    engine::Sprite* icons(int k) const { return m_icons[k]; }

protected:
    engine::Label* m_levelLabels[4] = {nullptr, nullptr, nullptr, nullptr};
    engine::Sprite* m_icons[3] = {nullptr, nullptr, nullptr};
    bool initLayout();
    // The follow-up, taken (so it runs once).
    std::function<void()> takeFollowUp();
    void spinGlow();
    // A skeleton of our format from its base path (".json" and ".atlas"), or nothing.
    static engine::RefPtr<engine::SkeletonAnimation> loadSkeleton(const std::string& base);
    static void playSuccessSound();
    // Takes the view off the card and forgets it.
    static void dropAnim(engine::RefPtr<engine::SkeletonAnimation>& anim);
    virtual void onTouch() {}
    virtual void onClose();
    // Whether a tap on the tap area leads anywhere now; the area takes taps only then, so a card
    // whose tap would do nothing does not invite one.
    virtual bool tapAreaLeads() const { return true; }
    void armTapArea();

    std::function<void()> m_followUp;

private:
    engine::RefPtr<engine::LayoutReader> m_reader;

protected:
    engine::Node* m_card = nullptr;
    engine::Sprite* m_glow = nullptr;
    engine::Sprite* m_title = nullptr;
    engine::Node* m_buildingPart = nullptr;
    engine::Node* m_iconPart = nullptr;
    engine::Node* m_avatarPart = nullptr;
    engine::Node* m_pedestalPlace = nullptr;
    engine::Label* m_caption = nullptr;
    engine::Label* m_hint = nullptr;
    engine::ControlButton* m_btnTouch = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
};

class kqNewFuncOpenWnd : public kqNewFuncBanner {
public:
    static engine::RefPtr<kqNewFuncOpenWnd> create();
    const char* kindName() const override { return "kqNewFuncOpenWnd"; }

    // The card of an openfunc row; a row id without a row shows the card with its glow and
    // sound but no icon and no caption. followUp: what the chain opens when it closes.
    void refresh(int rowId, std::function<void()> followUp = nullptr);
    // The tap area: only for a row and with no follow-up waiting (a card of a battle's chain
    // continues only through its close button): closes every window, then follows the link.
    void onTouch() override;
    void playEffect();

    int Id() const { return m_Id; }
    int type() const { return m_type; }
    const engine::RefPtr<engine::SkeletonAnimation>& buildingAnim() const { return m_buildingAnim; }

private:
    void doHide();
    bool tapAreaLeads() const override { return m_Id > 0 && !m_followUp; }
    int m_Id = 0;
    int m_type = 0;
    std::string m_link;
    engine::RefPtr<engine::SkeletonAnimation> m_buildingAnim;
    engine::RefPtr<engine::SkeletonAnimation> m_forceOpenAnim;
};
