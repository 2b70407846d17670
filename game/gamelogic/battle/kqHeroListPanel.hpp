#pragma once
// The hero list of the formation editor: a horizontal list of hero cards from which the player
// drags heroes onto the grid. It lists the heroes the lineup type may use, marks those fighting
// in the lineup, keeps the gender and country limits of hero-trial lineups, and in the
// expedition shows each hero's HP and MP left, keeping fallen heroes out. Holding a card shows
// the hero tip.
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Geometry.hpp"
#include "engine/Node.hpp"

class kqFormationWnd;
class kqBaseFormation;
class kqTableViewHelper;
namespace engine {
class ControlButton;
class Label;
class ProgressTimer;
class Sprite;
}  // namespace engine

class kqHeroListCard : public engine::Node {
public:
    using Json = nlohmann::ordered_json;
    static engine::RefPtr<kqHeroListCard> create(engine::Node* node, engine::Node* listArea, kqFormationWnd* window);
    const char* kindName() const override { return "kqHeroListCard"; }

    void refresh(const Json& hero, kqTableViewHelper* builder, int type);
    void refreshWorkingFlag();
    bool isWorking() const;
    // The limit test of a drop on a slot: the bubble's string when the lineup's limit refuses
    // the hero there, else nothing.
    std::optional<int> heroIslimit(int targetSlot) const;

    void onTouchDown();
    void onTouchMove();
    void onTouchEnd();

    int templateId() const;
    bool dieHero() const { return m_dieHero; }
    engine::ControlButton* btnTouch() const { return m_btnTouch; }

    static constexpr const char* kLayout = "tb_herocard2";
    static constexpr const char* kExpeditionLayout = "tb_herocard4";
    static constexpr int kTagSelect = 1, kTagButton = 2, kTagDetail = 3, kTagWorking = 4, kTagName = 5;
    static constexpr int kTagFrame = 1, kTagHead = 2, kTagLevel = 3, kTagStars = 4, kTagHpBg = 5, kTagMpBg = 6;
    static constexpr float kWidth = 120, kHeight = 140;
    // The name's size in the card's layout; a long name shrinks from it to fit the card.
    static constexpr float kNameFontSize = 16;
    // A drag starts outside the list beyond 10 points.
    static constexpr float kDragSquared = 100;

private:
    kqFormationWnd* m_wnd = nullptr;
    engine::Node* m_listArea = nullptr;
    kqTableViewHelper* m_builder = nullptr;
    engine::Node* m_detail = nullptr;
    engine::Sprite* m_frame = nullptr;
    engine::Sprite* m_head = nullptr;
    engine::Label* m_level = nullptr;
    engine::Label* m_name = nullptr;
    engine::Node* m_stars = nullptr;
    int m_editType = 0;
    Json m_hero;
    bool m_dieHero = false;
    bool m_animationDraging = false;
    engine::Vec2 m_lastDownTouch;
    engine::Vec2 m_lastMoveTouch;
    engine::Sprite* m_spriteFormatinTip = nullptr;
    engine::Sprite* m_spriteSelect = nullptr;
    engine::Sprite* m_spriteWorking = nullptr;
    engine::ControlButton* m_btnTouch = nullptr;
    engine::ProgressTimer* m_hpBar = nullptr;
    engine::ProgressTimer* m_mpBar = nullptr;
};

class kqHeroListPanel {
public:
    kqHeroListPanel(engine::Node* node, engine::ControlButton* closeButton, kqFormationWnd* window,
                    engine::Node* maskUp = nullptr, engine::Node* maskDown = nullptr);
    ~kqHeroListPanel();

    void refresh(int type);
    void refreshWorkingFlag();
    void refreshYuanZhengInfo();
    void free();

    // The cards of the last listing, in list order.
    const std::vector<kqHeroListCard*>& listed() const { return m_listed; }
    std::optional<int> editType;
    engine::Node* layerContent = nullptr;

private:
    void refreshHeroCardList(const std::optional<std::vector<int>>& excluded, bool expedition);

    kqFormationWnd* m_wnd = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::Node* m_maskUp = nullptr;
    engine::Node* m_maskDown = nullptr;
    std::vector<engine::RefPtr<kqHeroListCard>> m_items;
    std::vector<kqHeroListCard*> m_listed;
    engine::RefPtr<kqTableViewHelper> m_builder;
};
