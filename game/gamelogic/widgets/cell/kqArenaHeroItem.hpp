#pragma once
// The small hero card that shows one hero of a lineup (quality frame, icon, level, stars) in the
// arena, the friend and legion windows and the player tips. Holding it shows the shared hero tip
// beside the finger; it knows nothing of the window that holds it, so a list under it keeps
// scrolling (its button swallows no touch and counts a long slide as a move).
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Node.hpp"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class kqArenaHeroItem : public engine::Node {
public:
    using Json = nlohmann::ordered_json;
    // The card layout its callers read the card's node from.
    static constexpr const char* kLayout = "tb_herocard3";
    static constexpr int kTagSelect = 1, kTagButton = 2, kTagDetail = 3;
    static constexpr int kTagFrame = 1, kTagHead = 2, kTagLevel = 3, kTagStars = 4;
    static constexpr float kSize = 110;

    // A card on a node of the card layout: tips on, its selection mark hidden.
    static engine::RefPtr<kqArenaHeroItem> create(engine::Node* node);
    // A card on a fresh node of kLayout (nullptr when the layout cannot be read).
    static engine::RefPtr<kqArenaHeroItem> createFromLayout();
    // A hidden card of kLayout at `scale` in the place of a layout's placeholder (centred where
    // the placeholder's centre is; the placeholder hides), added to the placeholder's parent.
    static engine::RefPtr<kqArenaHeroItem> createInPlace(engine::Node* place, float scale);
    // The battle-cell entries of a lineup (FormationIndex 9 or less), in the list's order, on
    // the cards from the first; the other cards hide. Support slots never show.
    static void showBattleHeroes(const std::vector<engine::RefPtr<kqArenaHeroItem>>& cards, const Json& heroList,
                                 float scale);
    static constexpr int kLastBattleCell = 9;
    const char* kindName() const override { return "kqArenaHeroItem"; }

    // Shows the card for a lineup entry or a hero record (TemplateId, Quality, Level, Star); a null
    // or non-object record hides it and keeps the old one. A template the hero table lacks leaves
    // the card's picture as it was.
    void refresh(const Json* hero);
    void setShowTips(bool flag) { m_bshowTips = flag; }

    void onTouchDown();
    void onTouchEnd();

    const Json& heroInfo() const { return m_heroInfo; }
    engine::ControlButton* btnTouch() const { return m_btnTouch; }
    engine::Sprite* head() const { return m_head; }
    engine::Label* level() const { return m_level; }
    engine::Node* stars() const { return m_stars; }

private:
    // The third star's x at creation: the shown stars are centred on it.
    float m_starCentre = 0;
    Json m_heroInfo;
    bool m_bshowTips = true;
    engine::Sprite* m_spriteSelect = nullptr;
    engine::ControlButton* m_btnTouch = nullptr;
    engine::Sprite* m_frame = nullptr;
    engine::Sprite* m_head = nullptr;
    engine::Label* m_level = nullptr;
    engine::Node* m_stars = nullptr;
};
