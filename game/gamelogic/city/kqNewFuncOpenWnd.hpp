#pragma once
// The two announcement cards of the city, both on the layout "newfuncopen", both kept by the
// main scene once made and shown modal over it:
//   kqNewFuncOpenWnd  a new building, campaign force, function or activity (a row of openfunc),
//                     whose tap area jumps to it through the quick links;
//   kqNewRoleLevelWnd the player's new level with the avatar on its pedestal.
// Each may carry a follow-up: what opens next in the chain after a won battle (the next card,
// the battle-won window). It runs once, when the card hides for any reason.
//
// Layout newfuncopen: the screen-wide tap area (tag 0) and the card (1) with its background
// (1), the turning glow (2), the title background (3) and title (4), the building part (5),
// the icon part (6: the force tag 1, the function icon 2, the activity icon 3), the avatar
// part (7: the lord, hero and building levels 1-3, the stamina cap 4, the pedestal's place 5),
// the caption (8), the hint (9) and the close button (31).
#include <functional>

#include <nlohmann/json.hpp>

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

    engine::Node* card = nullptr;
    engine::Sprite* glow = nullptr;
    engine::Sprite* title = nullptr;
    engine::Node* buildingPart = nullptr;
    engine::Node* iconPart = nullptr;
    engine::Sprite* icons[3] = {nullptr, nullptr, nullptr};
    engine::Node* avatarPart = nullptr;
    engine::Label* levelLabels[4] = {nullptr, nullptr, nullptr, nullptr};
    engine::Node* pedestalPlace = nullptr;
    engine::Label* caption = nullptr;
    engine::Label* hint = nullptr;
    engine::ControlButton* btnTouch = nullptr;
    engine::ControlButton* btnClose = nullptr;

protected:
    bool initLayout();
    // The follow-up, taken (so it runs once).
    std::function<void()> takeFollowUp();
    void spinGlow();
    virtual void onTouch() {}
    virtual void onClose();

    std::function<void()> m_followUp;

private:
    engine::RefPtr<engine::LayoutReader> m_reader;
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

    int Id = 0;
    int type = 0;
    std::string link;
    engine::RefPtr<engine::SkeletonAnimation> buildingAnim;
    engine::RefPtr<engine::SkeletonAnimation> forceOpenAnim;

private:
    void doHide();
};

class kqNewRoleLevelWnd : public kqNewFuncBanner {
public:
    static engine::RefPtr<kqNewRoleLevelWnd> create();
    const char* kindName() const override { return "kqNewRoleLevelWnd"; }

    // Kind 1 after a won battle (data: {"Result": the battle result}; closing opens the
    // battle-won window that acknowledges the level), 2 after a sweep, 3 after the activeness
    // experience; kinds 2 and 3 close into their follow-up.
    void refresh(int id, int kind, nlohmann::ordered_json data = nullptr, std::function<void()> followUp = nullptr);
    // The close button's step before the card hides: the kind's next window, while Id is 0.
    void closeHide();
    void playEffect();

    int Id = -1;
    int wndType = 0;
    nlohmann::ordered_json wndData;
    engine::RefPtr<engine::SkeletonAnimation> pedestal;
    engine::RefPtr<engine::SkeletonAnimation> avatar;

private:
    void onClose() override;
    void doHide();
};
