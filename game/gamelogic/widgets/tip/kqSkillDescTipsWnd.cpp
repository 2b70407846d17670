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
    layerTip = layout.root->getChildByTag(kSkillTipTipTag);
    if (!layerTip) return false;
    spriteBg = dynamic_cast<engine::Scale9Sprite*>(layerTip->getChildByTag(kSkillTipBgTag));
    spriteFrame = dynamic_cast<engine::Sprite*>(layerTip->getChildByTag(kSkillTipFrameTag));
    spriteIcon = dynamic_cast<engine::Sprite*>(layerTip->getChildByTag(kSkillTipIconTag));
    if (spriteIcon) spriteIcon->setMaskTexture(MASK_NOMRML_TEX);
    lbName = labelOf(layerTip, kSkillTipNameTag);
    nodeLevel = layerTip->getChildByTag(kLevelTag);
    lbClass = labelOf(layerTip, kClassTag);
    spriteUnlearned = dynamic_cast<engine::Sprite*>(layerTip->getChildByTag(kUnlearnedTag));
    nodeMaxLevel = layerTip->getChildByTag(kMaxLevelTag);

    if (auto number = engine::LabelAtlas::create("0", "font/rank_num.png", 31, 47, '+')) {
        number->setScale(kLevelNumberScale);
        if (engine::Node* placeholder = nodeLevel ? nodeLevel->getChildByTag(kLevelNumberTag) : nullptr)
            ui::replaceCtrl(placeholder, number.get());
        else if (nodeLevel)
            nodeLevel->addChild(number.get());
        if (number->getParent()) lbLevel = number.get();
    }

    // The texts scroll: the detail layer becomes the content of a vertical view of its own
    // designed size, in its place.
    engine::RefPtr<engine::Node> detail(layerTip->getChildByTag(kSkillTipDetailTag));
    layerDetail = detail.get();
    if (detail) {
        lbDescBase = labelOf(layerDetail, kDescBaseTag);
        lbCurTitle = labelOf(layerDetail, kCurTitleTag);
        lbCurDesc = labelOf(layerDetail, kCurDescTag);
        lbNextTitle = labelOf(layerDetail, kNextTitleTag);
        lbNextDesc = labelOf(layerDetail, kNextDescTag);
        const engine::Vec2 place = detail->getPosition();
        detail->removeFromParentAndCleanup(false);
        auto view = engine::ScrollView::create(detail->getContentSize(), detail.get());
        view->setDirection(engine::ScrollDirection::Vertical);
        view->setBounceable(false);
        view->setAnchorPoint({0, 0});
        view->setPosition(place);
        view->setContentOffset({0, 0});
        layerTip->addChild(view.get());
        scrollView = view.get();
    }
    layerPoint = layerTip->getPosition();

    auto* touch = dynamic_cast<engine::ControlButton*>(layout.root->getChildByTag(kSkillTipTouchTag));
    bindTouchTest(touch, nullptr, nullptr);
    addChild(layout.root.get());
    return true;
}

void kqSkillDescTipsWnd::onTouchTest() { hide(); }

void kqSkillDescTipsWnd::refresh(int skillLevel, const kqSkillRecord& skillRecord, int heroLevel) {
    if (spriteIcon && !skillRecord.icon.empty()) spriteIcon->setTexture(skillRecord.icon);
    setText(lbClass, skillClassText(static_cast<int>(skillRecord.skillClass.value_or(0))));
    setText(lbName, skillRecord.name);
    if (lbLevel) lbLevel->setString(std::to_string(skillLevel));
    setText(lbDescBase, skillRecord.descBase);
    setText(lbNextTitle, "");
    setText(lbNextDesc, "");
    setText(lbCurDesc, skillRecord.getDescriptionLevel(skillLevel));

    if (skillLevel == 0) {
        setShown(spriteUnlearned, true);
        setShown(nodeLevel, false);
        setShown(nodeMaxLevel, false);
        setText(lbCurTitle, getStringTable(kUnlearnedTitle));
        setShown(lbNextTitle, false);
        setShown(lbNextDesc, false);
        const bool highEnough = heroLevel >= skillRecord.upNeedHeroLvl[0].value_or(0);
        if (spriteUnlearned) spriteUnlearned->setTexture(highEnough ? kLearnableImage : kUnlearnedImage);
    } else {
        setText(lbCurTitle, getStringTable(kCurrentTitle));
        setShown(spriteUnlearned, false);
        if (skillLevel >= skillRecord.maxLevel.value_or(0)) {
            setShown(nodeMaxLevel, true);
            setShown(lbNextTitle, false);
            setShown(lbNextDesc, false);
            setShown(nodeLevel, false);
        } else {
            setShown(nodeLevel, true);
            setShown(nodeMaxLevel, false);
            setShown(lbNextTitle, true);
            setShown(lbNextDesc, true);
            setText(lbNextTitle, getStringTable(kNextTitle));
            setText(lbNextDesc, skillRecord.getDescriptionLevel(skillLevel + 1));
        }
    }

    const float height =
        ui::adjustLableHeightSkill({lbNextDesc, lbNextTitle, lbCurDesc, lbCurTitle, lbDescBase}, kTextWidth, kTextGap);
    if (spriteBg) spriteBg->setPreferredSize({kBackgroundWidth, kBackgroundExtra + height});
    if (layerDetail) layerDetail->setContentSize({kDetailWidth, height});
    if (scrollView) scrollView->setContentOffset({0, kViewHeight - height});

    if (heroLevel == 0) {
        layerTip->setPosition(layerPoint - engine::Vec2(kTemplateShiftX, 0));
        setShown(spriteUnlearned, false);
    } else {
        layerTip->setPosition(layerPoint);
    }
}
