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

protected:
    // Takes the node, its size (`scaled` false: the node's own size) and the icon cell.
    void initPanel(engine::Node* node, engine::Node* root, bool scaled = true);
    float rootScaleY = 1;
};

class kqTipCommonWnd_Money : public kqTipPanel {
public:
    void init(engine::Node* node, engine::Node* root);
    // A currency award type (the other types leave the owned line empty).
    void refresh(int awardType);

    engine::Label* lbOwn = nullptr;
    engine::Label* lbDesc = nullptr;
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

    engine::Label* lbOwn = nullptr;
    engine::Label* lbDesc = nullptr;
    engine::Sprite* spriteCoin = nullptr;
    engine::Label* lbPrice = nullptr;
    engine::Label* lbLevel = nullptr;
    engine::Node* nodeStars = nullptr;
    engine::Node* nodeTags = nullptr;
    // The fifth star's x in the layout: the right end the stars line up against.
    float starRightX = 0;

private:
    // What both hero forms share once the template is known.
    void fillHero(int heroTemplateId, int frameQuality, int stars);
};

class kqTipCommonWnd_Equip : public kqTipPanel {
public:
    static constexpr int kGemRows = 5;

    void init(engine::Node* node, engine::Node* root);
    // The template form: level-1 values, no gem rows.
    void refresh(int awardType, int templateId);
    // The owned form {TemplateId, Level, MainAttributeValue, GemList}.
    void refreshEquip(const nlohmann::ordered_json& equip);

    engine::Label* lbOwn = nullptr;
    engine::Label* lbDesc = nullptr;
    engine::Label* lbMainAttr = nullptr;
    engine::Label* lbSubAttr = nullptr;
    engine::Label* lbFate = nullptr;
    engine::Label* lbLevel = nullptr;
    engine::Node* nodeGems = nullptr;
    engine::Node* nodeGemLine = nullptr;
    std::array<engine::Node*, kGemRows> gemRows{};
    std::array<engine::Label*, kGemRows> gemLabels{};
    std::array<engine::RefPtr<kqEquipForgeDetail_Gem_Item>, kGemRows> gemCells{};
    engine::Node* nodeSet = nullptr;
    std::array<engine::Label*, 3> setLabels{};
    engine::Vec2 gemBlockPos, setBlockPos;
    // The background's height at the last fill, before any scale.
    float backgroundHeight = 0;

private:
    // The lines both forms fill; false when the template has no record (the fill stops).
    bool fillCommon(int awardType, int templateId, const std::string& mainValue);
    void arrange(int gemRowCount, bool owned);
};

class kqTipCommonWnd_Frag : public kqTipPanel {
public:
    void init(engine::Node* node, engine::Node* root);
    // EAwardType_HeroFrag or EAwardType_ItemFrag.
    void refresh(int awardType, int templateId);

    engine::Sprite* spriteFragMark = nullptr;
    engine::Label* lbOwn = nullptr;
    engine::Label* lbNeed = nullptr;
    engine::Label* lbDesc = nullptr;
    engine::Label* lbMainAttr = nullptr;
    engine::Node* nodeFate = nullptr;
    engine::Label* lbFate = nullptr;
};

class kqTipCommonWnd_Skill : public kqTipPanel {
public:
    void init(engine::Node* node, engine::Node* root);
    // Level 0: not learnt. A skill id of 0 or less does nothing.
    void refresh(int skillId, int level);

    engine::Label* lbLevel = nullptr;
    engine::Label* lbCurDesc = nullptr;
    engine::Label* lbCaption = nullptr;
    engine::Label* lbNextDesc = nullptr;
    engine::Vec2 captionPos, nextDescPos;
    float backgroundHeight = 0;

private:
    // Lines the text takes at a width, measured on the caption label.
    int lineCount(const std::string& text, float width);
};

class kqTipCommonWnd_godEquipSkill : public kqTipPanel {
public:
    void init(engine::Node* node, engine::Node* root);
    // A skill id of 0 or less does nothing.
    void refresh(const nlohmann::ordered_json* godEquip, int skillId);

    engine::Label* lbType = nullptr;
    engine::Label* lbDesc = nullptr;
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

    std::unique_ptr<kqTipCommonWnd_Money> layerMoney;
    std::unique_ptr<kqTipCommonWnd_Item> layerItem;
    std::unique_ptr<kqTipCommonWnd_Equip> layerEquip;
    std::unique_ptr<kqTipCommonWnd_Frag> layerFrag;
    std::unique_ptr<kqTipCommonWnd_Skill> layerSkill;
    std::unique_ptr<kqTipCommonWnd_godEquipSkill> layerGodequipSkill;
    // Size in design units of the panel filled last; 0 until the first fill.
    float contentSizeWidth() const { return m_contentSizeWidth; }
    float contentSizeHeight() const { return m_contentSizeHeight; }

private:
    bool init();
    template <class Panel>
    void copySize(const Panel& panel) {
        m_contentSizeWidth = panel.contentSizeWidth;
        m_contentSizeHeight = panel.contentSizeHeight;
    }
    float m_contentSizeWidth = 0, m_contentSizeHeight = 0;
    engine::RefPtr<engine::LayoutReader> m_reader;
};
