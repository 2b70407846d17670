#pragma once
// The tip that stands beside the finger while it is held on an icon (an award, item, piece of
// equipment, fragment, currency, hero, skill or god-equipment skill) and goes when the finger
// lifts. The main scene makes one on the first request (row kqWnd::CommomTip) and reuses it. It
// is not modal: touches keep going to the control under the finger, which hides the tip when
// its touch ends.
//
// The layout "commonTips" holds six panels under tags 1 to 6 (currency, item or hero,
// equipment, fragment, skill, god-equipment skill), built once. Every show operation hides all
// six and fills exactly one; the caller then places the window with refreshPos.
//
// The window's position is the middle of the tip's lower edge: each panel's background stands
// on the window's origin, whatever its height (the equipment and skill panels move their layer
// after each fill to keep it so).
#include <array>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/widgets/tip/kqEquipForgeDetail_Gem_Item.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
class Label;
class Scale9Sprite;
class Sprite;
}  // namespace engine

// The icon cell every panel starts with: quality frame button, icon, name.
struct kqTipHeader {
    engine::Scale9Sprite* spriteBg = nullptr;
    engine::ControlButton* btnFrame = nullptr;
    engine::Sprite* spriteIcon = nullptr;
    engine::Label* lbName = nullptr;
};

// ---- The panels ---------------------------------------------------------------------------
// Each is made by its factory over its node of the layout and the layout's root. Its size in
// design units is its node's content size times the node's scale times the root's scale.

// What every panel has: its node, its size, its icon cell.
class kqTipPanel {
public:
    engine::Node* layer = nullptr;
    float contentSizeWidth = 0, contentSizeHeight = 0;
    kqTipHeader header;
    // Keeps the name of the last fill within the panel: a long one (a god equipment's part)
    // shrinks, then takes a second line, rather than run beyond the panel's edge.
    void fitName() const;

protected:
    // Takes the node, its size (`scaled` false: the node's own size) and the icon cell.
    void initPanel(engine::Node* node, engine::Node* root, bool scaled = true);
    float rootScaleY = 1;
    // The width from the name's start to short of the panel's right edge, and its designed size.
    float nameRoom = 0, nameSize = 0;
};

class kqTipCommonWnd_Money : public kqTipPanel {
public:
    void init(engine::Node* node, engine::Node* root);
    // A currency award type (the other types leave the owned line empty).
    void refresh(int awardType);

    engine::Label* lbOwn() const { return m_lbOwn; }
    engine::Label* lbDesc() const { return m_lbDesc; }

private:
    engine::Label* m_lbOwn = nullptr;
    engine::Label* m_lbDesc = nullptr;
};

class kqTipCommonWnd_Item : public kqTipPanel {
public:
    void init(engine::Node* node, engine::Node* root);
    // A consumable item.
    void refresh(int awardType, int templateId);
    // A hero template (no record: the panel hides).
    void refreshHeroTemplate(int awardType, int heroTemplateId);
    // An owned hero record {TemplateId, Level, Quality, Star} (absent: the panel hides).
    void refreshHero(const nlohmann::ordered_json* hero);

    engine::Label* lbOwn() const { return m_lbOwn; }
    engine::Label* lbDesc() const { return m_lbDesc; }
    engine::Sprite* spriteCoin() const { return m_spriteCoin; }
    engine::Label* lbPrice() const { return m_lbPrice; }
    engine::Label* lbLevel() const { return m_lbLevel; }
    engine::Node* nodeStars() const { return m_nodeStars; }
    float starRightX() const { return m_starRightX; }

private:
    // What both hero forms share once the template is known.
    void fillHero(int heroTemplateId, int frameQuality, int stars);
    engine::Label* m_lbOwn = nullptr;
    engine::Label* m_lbDesc = nullptr;
    engine::Sprite* m_spriteCoin = nullptr;
    engine::Label* m_lbPrice = nullptr;
    engine::Label* m_lbLevel = nullptr;
    engine::Node* m_nodeStars = nullptr;
    engine::Node* m_nodeTags = nullptr;
    // The fifth star's x in the layout: the right end the stars line up against.
    float m_starRightX = 0;
};

class kqTipCommonWnd_Equip : public kqTipPanel {
public:
    static constexpr int kGemRows = 5;

    void init(engine::Node* node, engine::Node* root);
    // The template form: level-1 values, no gem rows.
    void refresh(int awardType, int templateId);
    // The owned form {TemplateId, Level, MainAttributeValue, GemList}.
    void refreshEquip(const nlohmann::ordered_json& equip);

    engine::Label* lbMainAttr() const { return m_lbMainAttr; }
    engine::Label* lbSubAttr() const { return m_lbSubAttr; }
    engine::Label* lbFate() const { return m_lbFate; }
    engine::Label* lbLevel() const { return m_lbLevel; }
    engine::Node* nodeGems() const { return m_nodeGems; }
    const std::array<engine::Node*, kGemRows>& gemRows() const { return m_gemRows; }
    const std::array<engine::Label*, kGemRows>& gemLabels() const { return m_gemLabels; }
    const std::array<engine::RefPtr<kqEquipForgeDetail_Gem_Item>, kGemRows>& gemCells() const { return m_gemCells; }
    engine::Node* nodeSet() const { return m_nodeSet; }
    const std::array<engine::Label*, 3>& setLabels() const { return m_setLabels; }
    const engine::Vec2& setBlockPos() const { return m_setBlockPos; }

private:
    // The lines both forms fill; false when the template has no record (the fill stops).
    bool fillCommon(int awardType, int templateId, const std::string& mainValue);
    void arrange(int gemRowCount, bool owned);
    engine::Label* m_lbOwn = nullptr;
    engine::Label* m_lbDesc = nullptr;
    engine::Label* m_lbMainAttr = nullptr;
    engine::Label* m_lbSubAttr = nullptr;
    float m_subAttrSize = 18;
    engine::Label* m_lbFate = nullptr;
    engine::Label* m_lbLevel = nullptr;
    engine::Node* m_nodeGems = nullptr;
    engine::Node* m_nodeGemLine = nullptr;
    std::array<engine::Node*, kGemRows> m_gemRows{};
    std::array<engine::Label*, kGemRows> m_gemLabels{};
    std::array<engine::RefPtr<kqEquipForgeDetail_Gem_Item>, kGemRows> m_gemCells;
    engine::Node* m_nodeSet = nullptr;
    std::array<engine::Label*, 3> m_setLabels{};
    engine::Vec2 m_gemBlockPos;
    engine::Vec2 m_setBlockPos;
    // The background's height at the last fill, before any scale.
    float m_backgroundHeight = 0;
};

class kqTipCommonWnd_Frag : public kqTipPanel {
public:
    void init(engine::Node* node, engine::Node* root);
    // EAwardType_HeroFrag or EAwardType_ItemFrag.
    void refresh(int awardType, int templateId);

    engine::Sprite* spriteFragMark() const { return m_spriteFragMark; }
    engine::Label* lbOwn() const { return m_lbOwn; }
    engine::Label* lbNeed() const { return m_lbNeed; }
    engine::Label* lbDesc() const { return m_lbDesc; }
    engine::Label* lbMainAttr() const { return m_lbMainAttr; }
    engine::Node* nodeFate() const { return m_nodeFate; }
    engine::Label* lbFate() const { return m_lbFate; }

private:
    engine::Sprite* m_spriteFragMark = nullptr;
    engine::Label* m_lbOwn = nullptr;
    engine::Label* m_lbNeed = nullptr;
    engine::Label* m_lbDesc = nullptr;
    engine::Label* m_lbMainAttr = nullptr;
    engine::Node* m_nodeFate = nullptr;
    engine::Label* m_lbFate = nullptr;
};

class kqTipCommonWnd_Skill : public kqTipPanel {
public:
    void init(engine::Node* node, engine::Node* root);
    // Level 0: not learnt. A skill id of 0 or less does nothing.
    void refresh(int skillId, int level);

    engine::Label* lbLevel() const { return m_lbLevel; }
    engine::Label* lbCurDesc() const { return m_lbCurDesc; }
    engine::Label* lbCaption() const { return m_lbCaption; }
    engine::Label* lbNextDesc() const { return m_lbNextDesc; }
    const engine::Vec2& nextDescPos() const { return m_nextDescPos; }

private:
    // Lines the text takes at a width, measured on the caption label.
    int lineCount(const std::string& text, float width);
    engine::Label* m_lbLevel = nullptr;
    engine::Label* m_lbCurDesc = nullptr;
    engine::Label* m_lbCaption = nullptr;
    engine::Label* m_lbNextDesc = nullptr;
    engine::Vec2 m_captionPos;
    engine::Vec2 m_nextDescPos;
    float m_backgroundHeight = 0;
};

class kqTipCommonWnd_godEquipSkill : public kqTipPanel {
public:
    void init(engine::Node* node, engine::Node* root);
    // A skill id of 0 or less does nothing.
    void refresh(const nlohmann::ordered_json* godEquip, int skillId);

    engine::Label* lbType() const { return m_lbType; }
    engine::Label* lbDesc() const { return m_lbDesc; }

private:
    engine::Label* m_lbType = nullptr;
    engine::Label* m_lbDesc = nullptr;
};

std::unique_ptr<kqTipCommonWnd_Money> createTipCommonWndMoney(engine::Node* node, engine::Node* root);
std::unique_ptr<kqTipCommonWnd_Item> createTipCommonWndItem(engine::Node* node, engine::Node* root);
std::unique_ptr<kqTipCommonWnd_Equip> createTipCommonWndEquip(engine::Node* node, engine::Node* root);
std::unique_ptr<kqTipCommonWnd_Frag> createTipCommonWndFrag(engine::Node* node, engine::Node* root);
std::unique_ptr<kqTipCommonWnd_Skill> createTipCommonWndSkill(engine::Node* node, engine::Node* root);
std::unique_ptr<kqTipCommonWnd_godEquipSkill> createTipCommonWndgodEquipSkill(engine::Node* node, engine::Node* root);

// ---- The window ---------------------------------------------------------------------------

class kqTipCommonWnd : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;

    // Null (logged by the loader) when the layout cannot be read or lacks a panel.
    static engine::RefPtr<kqTipCommonWnd> create();
    const char* kindName() const override { return "kqTipCommonWnd"; }

    // The panel the award type selects: currencies, a hero template, a consumable item (item
    // panel), any other item or an unknown one (equipment panel), fragments; other types show
    // nothing.
    void showTipsByAwardType(int awardType, int id);
    void showHeroInfo(const Json* hero);
    // Absent: nothing shows.
    void showEquipTips(const Json* equip);
    // Either absent: nothing shows.
    void showSkillTips(std::optional<int> skillId, std::optional<int> level);
    // An absent skill id: nothing shows.
    void showgodEquipSkillTips(const Json* godEquip, std::optional<int> skillId);
    // Places the window beside a touch point given in the space of the scene's root node.
    void refreshPos(engine::Vec2 point);
    // Where a tip of that size goes beside a touch point (in the space of the scene's root
    // node), for a tip whose position marks the middle of its lower edge: `raise` above the
    // finger when the tip and a margin of 50 fit above it, else 50 below it or on the lower
    // screen edge, kept on screen sideways. The hero-tag tip is placed the same way, unraised.
    static engine::Vec2 placeBeside(engine::Vec2 point, float width, float height, float raise);
    void hideTips();
    void hideLayer();

    const std::unique_ptr<kqTipCommonWnd_Money>& layerMoney() const { return m_layerMoney; }
    const std::unique_ptr<kqTipCommonWnd_Item>& layerItem() const { return m_layerItem; }
    const std::unique_ptr<kqTipCommonWnd_Equip>& layerEquip() const { return m_layerEquip; }
    const std::unique_ptr<kqTipCommonWnd_Frag>& layerFrag() const { return m_layerFrag; }
    const std::unique_ptr<kqTipCommonWnd_Skill>& layerSkill() const { return m_layerSkill; }
    const std::unique_ptr<kqTipCommonWnd_godEquipSkill>& layerGodequipSkill() const { return m_layerGodequipSkill; }
    // Size in design units of the panel filled last; 0 until the first fill.
    float contentSizeWidth() const { return m_contentSizeWidth; }
    float contentSizeHeight() const { return m_contentSizeHeight; }

private:
    bool init();
    template <class Panel>
    void copySize(const Panel& panel) {
        m_contentSizeWidth = panel.contentSizeWidth;
        m_contentSizeHeight = panel.contentSizeHeight;
        panel.fitName();
    }
    float m_contentSizeWidth = 0, m_contentSizeHeight = 0;
    engine::RefPtr<engine::LayoutReader> m_reader;
    std::unique_ptr<kqTipCommonWnd_Money> m_layerMoney;
    std::unique_ptr<kqTipCommonWnd_Item> m_layerItem;
    std::unique_ptr<kqTipCommonWnd_Equip> m_layerEquip;
    std::unique_ptr<kqTipCommonWnd_Frag> m_layerFrag;
    std::unique_ptr<kqTipCommonWnd_Skill> m_layerSkill;
    std::unique_ptr<kqTipCommonWnd_godEquipSkill> m_layerGodequipSkill;
};
