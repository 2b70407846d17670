/*
 * Fills a modal tip with one skill's texts and fits the tip to their height. create builds the
 * window once: init finds the outlets, replaces the level placeholder with a digit label and moves
 * the detail layer into a scroll view. refresh can then be called repeatedly; it sets the texts,
 * chooses between the not-learned, rising and highest-level looks, measures the labels and finally
 * places the tip. That order matters, as the measuring needs the final texts and the placing has
 * the last word on the not-learned mark.
 */
#include "game/gamelogic/widgets/tip/kqSkillDescTipsWnd.hpp"

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

namespace {
constexpr const char* kSkillTipLayoutName = "skillDescTips";
constexpr int kSkillTipTipTag = 1, kSkillTipTouchTag = 0;
constexpr int kSkillTipBgTag = 0, kSkillTipFrameTag = 1, kSkillTipIconTag = 2, kSkillTipNameTag = 3, kLevelTag = 4,
              kLevelNumberTag = 1, kSkillTipDetailTag = 5, kClassTag = 10, kUnlearnedTag = 11, kMaxLevelTag = 12;
constexpr int kDescBaseTag = 5, kCurTitleTag = 6, kCurDescTag = 7, kNextTitleTag = 8, kNextDescTag = 9;
constexpr int kUnlearnedTitle = 400494, kCurrentTitle = 400495, kNextTitle = 400496;
constexpr float kLevelNumberScale = 0.5f;

// Null for a missing parent, a missing tag or a node that is not a label, so lookups can be
// chained without checks.
engine::Label* labelOf(engine::Node* parent, int tag) {
    return parent ? dynamic_cast<engine::Label*>(parent->getChildByTag(tag)) : nullptr;
}
using kqNodeKit::setShown;
using kqNodeKit::setText;
}  // namespace

std::string kqSkillDescTipsWnd::skillClassText(int skillClass) {
    switch (skillClass) {
        case E_SKILL_CLASS::E_INITIATIVE: return getStringTable(600305);
        case E_SKILL_CLASS::E_NORMAL: return getStringTable(600306);
        case E_SKILL_CLASS::E_AUTO: return getStringTable(600307);
        case E_SKILL_CLASS::E_PASSI: return getStringTable(600308);
        default: return "";
    }
}

// initBase comes before init, which already binds the touch button and adds the layout. A failed
// init drops the half-built window and returns null.
engine::RefPtr<kqSkillDescTipsWnd> kqSkillDescTipsWnd::create() {
    auto wnd = engine::make<kqSkillDescTipsWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqSkillDescTipsWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kSkillTipLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    // The tip layer is the one node that must exist, since refresh moves it without a check. The
    // other outlets may be null.
    m_layerTip = layout.root->getChildByTag(kSkillTipTipTag);
    if (!m_layerTip) return false;
    m_spriteBg = dynamic_cast<engine::Scale9Sprite*>(m_layerTip->getChildByTag(kSkillTipBgTag));
    m_spriteFrame = dynamic_cast<engine::Sprite*>(m_layerTip->getChildByTag(kSkillTipFrameTag));
    m_spriteIcon = dynamic_cast<engine::Sprite*>(m_layerTip->getChildByTag(kSkillTipIconTag));
    // Set once here; refresh changes only the icon's texture.
    if (m_spriteIcon) m_spriteIcon->setMaskTexture(MASK_NOMRML_TEX);
    m_lbName = labelOf(m_layerTip, kSkillTipNameTag);
    m_nodeLevel = m_layerTip->getChildByTag(kLevelTag);
    m_lbClass = labelOf(m_layerTip, kClassTag);
    m_spriteUnlearned = dynamic_cast<engine::Sprite*>(m_layerTip->getChildByTag(kUnlearnedTag));
    m_nodeMaxLevel = m_layerTip->getChildByTag(kMaxLevelTag);

    // The atlas picture starts at '+', so '0' is its sixth cell, after '+', ',', '-', '.' and '/'.
    if (auto number = engine::LabelAtlas::create("0", "font/rank_num.png", 31, 47, '+')) {
        number->setScale(kLevelNumberScale);
        if (engine::Node* placeholder = m_nodeLevel ? m_nodeLevel->getChildByTag(kLevelNumberTag) : nullptr)
            ui::replaceCtrl(placeholder, number.get());
        else if (m_nodeLevel)
            m_nodeLevel->addChild(number.get());
        // The plain pointer is kept only if some node took the label. Otherwise the label dies
        // with the local reference at the end of this block and m_lbLevel stays null.
        if (number->getParent()) m_lbLevel = number.get();
    }

    // The texts scroll: the detail layer becomes the content of a vertical view of its own
    // designed size, in its place.
    engine::RefPtr<engine::Node> detail(m_layerTip->getChildByTag(kSkillTipDetailTag));
    m_layerDetail = detail.get();
    if (detail) {
        m_lbDescBase = labelOf(m_layerDetail, kDescBaseTag);
        m_lbCurTitle = labelOf(m_layerDetail, kCurTitleTag);
        m_lbCurDesc = labelOf(m_layerDetail, kCurDescTag);
        m_lbNextTitle = labelOf(m_layerDetail, kNextTitleTag);
        m_lbNextDesc = labelOf(m_layerDetail, kNextDescTag);
        // Read before the layer is taken out, so the view can stand exactly where the layer stood.
        const engine::Vec2 place = detail->getPosition();
        detail->removeFromParentAndCleanup(false);
        auto view = engine::ScrollView::create(detail->getContentSize(), detail.get());
        view->setDirection(engine::ScrollDirection::Vertical);
        view->setBounceable(false);
        view->setAnchorPoint({0, 0});
        view->setPosition(place);
        view->setContentOffset({0, 0});
        m_layerTip->addChild(view.get());
        m_scrollView = view.get();
    }
    // The designed place, from which refresh computes each position; shifting from the current
    // position would move the tip further on every call.
    m_layerPoint = m_layerTip->getPosition();

    auto* touch = dynamic_cast<engine::ControlButton*>(layout.root->getChildByTag(kSkillTipTouchTag));
    bindTouchTest(touch, nullptr, nullptr);
    addChild(layout.root.get());
    return true;
}

void kqSkillDescTipsWnd::onTouchTest() { hide(); }

void kqSkillDescTipsWnd::refresh(int skillLevel, const kqSkillRecord& skillRecord, int heroLevel) {
    if (m_spriteIcon && !skillRecord.icon.empty()) m_spriteIcon->setTexture(skillRecord.icon);
    setText(m_lbClass, skillClassText(static_cast<int>(skillRecord.skillClass.value_or(0))));
    setText(m_lbName, skillRecord.name);
    if (m_lbLevel) m_lbLevel->setString(std::to_string(skillLevel));
    setText(m_lbDescBase, skillRecord.descBase);
    // Emptied first, so a skill without a next level is not measured with the text of the skill
    // shown before.
    setText(m_lbNextTitle, "");
    setText(m_lbNextDesc, "");
    // An unlearned skill asks for the description of level 0 here.
    setText(m_lbCurDesc, skillRecord.getDescriptionLevel(skillLevel));

    if (skillLevel == 0) {
        setShown(m_spriteUnlearned, true);
        setShown(m_nodeLevel, false);
        setShown(m_nodeMaxLevel, false);
        setText(m_lbCurTitle, getStringTable(kUnlearnedTitle));
        setShown(m_lbNextTitle, false);
        setShown(m_lbNextDesc, false);
        // The first entry of upNeedHeroLvl is the hero level needed to learn the skill; when it is
        // absent, 0 applies and the learnable picture is used.
        const bool highEnough = heroLevel >= skillRecord.upNeedHeroLvl[0].value_or(0);
        if (m_spriteUnlearned) m_spriteUnlearned->setTexture(highEnough ? kLearnableImage : kUnlearnedImage);
    } else {
        setText(m_lbCurTitle, getStringTable(kCurrentTitle));
        setShown(m_spriteUnlearned, false);
        // At the highest level a mark replaces the number. With maxLevel 10, level 9 still shows
        // the text of level 10, while level 10 shows no next part. An absent maxLevel counts as 0,
        // so a learned skill then appears as finished.
        if (skillLevel >= skillRecord.maxLevel.value_or(0)) {
            setShown(m_nodeMaxLevel, true);
            setShown(m_lbNextTitle, false);
            setShown(m_lbNextDesc, false);
            setShown(m_nodeLevel, false);
        } else {
            setShown(m_nodeLevel, true);
            setShown(m_nodeMaxLevel, false);
            setShown(m_lbNextTitle, true);
            setShown(m_lbNextDesc, true);
            setText(m_lbNextTitle, getStringTable(kNextTitle));
            setText(m_lbNextDesc, skillRecord.getDescriptionLevel(skillLevel + 1));
        }
    }

    // The labels are passed from the bottom one to the top one, and the result is the height of
    // the whole text.
    const float height =
        ui::adjustLableHeightSkill({m_lbNextDesc, m_lbNextTitle, m_lbCurDesc, m_lbCurTitle, m_lbDescBase}, kTextWidth, kTextGap);
    // The background grows with the text without a limit, while the scroll view keeps its height:
    // 300 of text gives a background of 430.
    if (m_spriteBg) m_spriteBg->setPreferredSize({kBackgroundWidth, kBackgroundExtra + height});
    if (m_layerDetail) m_layerDetail->setContentSize({kDetailWidth, height});
    // Offsets count from the lower edge, so this brings the top of the text to the top of the
    // view: a height of 300 gives -80, and a short text of 150 gives 70.
    if (m_scrollView) m_scrollView->setContentOffset({0, kViewHeight - height});

    // Hero level 0 stands for a hero template. This runs after the branches above because it has
    // to hide the mark that the level 0 branch has just shown.
    if (heroLevel == 0) {
        m_layerTip->setPosition(m_layerPoint - engine::Vec2(kTemplateShiftX, 0));
        setShown(m_spriteUnlearned, false);
    } else {
        m_layerTip->setPosition(m_layerPoint);
    }
}
