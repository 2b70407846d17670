#pragma once
// The where-to-obtain window of a hero template: the item window's panel and sources, plus the
// hero's five skill icons and a fate panel shown while the fate button is held. Opened by
// kqWnd::showHeroGetWay(scene, heroTemplateId), modal, and kept by the main scene.
//
// Layout fraggetway_newhero: as fraggetway; the detail panel's node also holds the five skill
// placeholders (tags 21 to 25), and the panel frame the fate button (40) and the fate panel
// (41), hidden at first: its hint label (1), its stretchable background (2) and nine fate
// lines (11 to 19), each with a title label (1) and a hidden template label (2).
#include <array>
#include <string>

#include "game/gamelogic/widgets/getway/kqGetWayWnd.hpp"

namespace engine {
class Label;
}
class RichLabelTTF;
class kqHeroSkillCard;

class kqGetWayNewHeroWnd : public kqGetWayWnd {
public:
    static constexpr const char* kHeroLayoutName = "fraggetway_newhero";
    static constexpr const char* kSkillCardLayout = "tb_item";
    static constexpr int kSkillCount = 5, kFateLineCount = 9;
    static constexpr int kFirstSkillTag = 21, kFateButtonTag = 40, kFatePanelTag = 41;
    static constexpr float kSkillScale = 0.55f, kFateWidth = 450;

    static engine::RefPtr<kqGetWayNewHeroWnd> create();
    const char* kindName() const override { return "kqGetWayNewHeroWnd"; }

    // The panel for the hero, then its five skill cards.
    void refreshHeroWay(int templateId);
    // Fills the fate panel with the hero's fates (at most nine).
    void freshFate(int heroTemplateId);
    // Replaces a fate line's rich label by a new one over the template label; returns it.
    RichLabelTTF* refreshRichText(engine::Label* templateLabel, RichLabelTTF* oldRich);

    struct FateLine {
        engine::Node* node = nullptr;
        engine::Label* fateTitle = nullptr;
        engine::Label* fateHero = nullptr;
        RichLabelTTF* fateHeroRich = nullptr;
        // The names text the rich label shows.
        std::string fateText;
    };

    const std::array<engine::RefPtr<kqHeroSkillCard>, kSkillCount>& skillItems() const { return m_skillItems; }
    engine::ControlButton* btnFate() const { return m_btnFate; }
    engine::Node* layerFate() const { return m_layerFate; }
    engine::Label* lbHint() const { return m_lbHint; }
    engine::Node* spriteBg() const { return m_spriteBg; }
    const std::array<FateLine, kFateLineCount>& fateLines() const { return m_fateLines; }

private:
    bool initHero();
    std::array<engine::RefPtr<kqHeroSkillCard>, kSkillCount> m_skillItems;
    engine::ControlButton* m_btnFate = nullptr;
    engine::Node* m_layerFate = nullptr;
    engine::Label* m_lbHint = nullptr;
    engine::Node* m_spriteBg = nullptr;
    std::array<FateLine, kFateLineCount> m_fateLines;
};
