/*
 * Shows one rule text, picked by rule type, in a scrolling panel that hides when the player
 * touches outside it. create() runs initBase() and then init(), which loads the layout and moves
 * the detail layer into a scroll view. refreshRuleType() then looks the text up, measures it and
 * sizes the scrolled layer to fit. Between onEnter() and onExit() a touch handler watches for
 * touches outside the panel; it, the background button and the close button each end in hide().
 */
#include "game/gamelogic/widgets/rule/kqRuleCommonWnd.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "native/kqGlobalUtil.hpp"

namespace {

// The title and the text label share tag 2 but sit under different parents, the panel and the
// detail layer, so each lookup has to start from the right node.
constexpr int kRuleBackgroundTag = 0, kRulePanelTag = 1, kRuleTitleTag = 2, kRuleDetailTag = 3, kRuleTextTag = 2,
              kRuleCloseTag = 31;
constexpr float kTitleFontSize = 26;

// The texts of the rule types, fixed texts of the string table: nothing is filled in.
int ruleTextId(int ruleType) {
    switch (ruleType) {
    case RuleType_Arena: return 409001;
    case RuleType_World: return 409002;
    case RuleType_Yuanzheng: return 409003;
    case RuleType_Reward: return 409004;
    case RuleType_DailyFuben_Pata: return 409005;
    case RuleType_EquipDecompose: return 409006;
    case RuleType_HeroDecompose: return 409007;
    case RuleType_GemsDecompose: return 409008;
    case RuleType_HeroTrain: return 409009;
    case RuleType_LegionGame: return 409010;
    case RuleType_LegionParty: return 409011;
    case RuleType_LegionTrain: return 409012;
    case RuleType_HeroBack: return 409013;
    // The science has no rule text, and the legion battle and boss have windows of their own.
    default: return 0;
    }
}

}  // namespace

std::optional<std::string> kqRuleCommonWnd::ruleText(int ruleType) {
    // Id 0 stands for "no text" here, so it can't serve as a real string id. RuleType_World gives
    // 409002 and its string; an unlisted type gives nullopt.
    const int id = ruleTextId(ruleType);
    if (id == 0) return std::nullopt;
    return getStringTable(id);
}

engine::RefPtr<kqRuleCommonWnd> kqRuleCommonWnd::create() {
    auto wnd = engine::make<kqRuleCommonWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// The panel, detail layer and text label are required, because later methods use them without a
// null check. The title and both buttons may be absent.
bool kqRuleCommonWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    engine::Node* root = layout.root.get();
    m_layerPanel = root->getChildByTag(kRulePanelTag);
    if (!m_layerPanel) return false;
    m_lbTitle = dynamic_cast<engine::Label*>(m_layerPanel->getChildByTag(kRuleTitleTag));
    if (m_lbTitle) ui::setTTFStroke(m_lbTitle, FONT_COLOR_WHITE, kTitleFontSize);
    m_layerDetail = m_layerPanel->getChildByTag(kRuleDetailTag);
    if (!m_layerDetail) return false;
    m_layerDetail->setOpacity(0);
    m_lbText = dynamic_cast<engine::Label*>(m_layerDetail->getChildByTag(kRuleTextTag));
    if (!m_lbText) return false;

    // The detail layer leaves the panel and becomes the content of a scroll view in its place.
    engine::RefPtr<engine::Node> detail(m_layerDetail);
    const engine::Size viewSize = m_layerDetail->getContentSize();
    const engine::Vec2 at = m_layerDetail->getPosition();
    const int z = m_layerDetail->getLocalZOrder();
    // The local reference in detail keeps the layer alive here: the panel gives up its own before
    // setContainer() receives the layer, and m_layerDetail is a plain pointer.
    m_layerDetail->removeFromParentAndCleanup(false);
    m_scrollView = engine::ScrollView::create(viewSize);
    m_scrollView->setContainer(m_layerDetail);
    m_scrollView->setDirection(engine::ScrollDirection::Vertical);
    m_scrollView->setAnchorPoint({0, 0});
    m_scrollView->setPosition(at);
    m_scrollView->setBounceable(false);
    // The scroll view takes over the layer's place, order and tag, so kRuleDetailTag under the
    // panel now finds the scroll view.
    m_layerPanel->addChild(m_scrollView.get(), z, kRuleDetailTag);
    m_scrollView->setContentOffset({0, 0});

    m_btnClose = dynamic_cast<engine::ControlButton*>(m_layerPanel->getChildByTag(kRuleCloseTag));
    if (m_btnClose)
        m_btnClose->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                             [this](engine::Control*, engine::ControlEvent) {
                                 // Holds the window until the handler returns, in case hide()
                                 // releases it.
                                 engine::RefPtr<kqBaseWnd> keep(this);
                                 hide();
                             });
    m_btnBackground = dynamic_cast<engine::ControlButton*>(root->getChildByTag(kRuleBackgroundTag));
    if (m_btnBackground) {
        m_btnBackground->setSoundTag(SOUNDTAG_NOSOUND);
        m_btnBackground->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                                  [this](engine::Control*, engine::ControlEvent) {
                                      engine::RefPtr<kqBaseWnd> keep(this);
                                      onTouchTest();
                                  });
    }
    // Until this call the tree belongs to the local layout result, so an earlier return simply
    // drops it.
    addChild(root);
    return true;
}

void kqRuleCommonWnd::onEnter() {
    kqBaseWnd::onEnter();
    // A non-zero id means the handler is already registered; a second one would react to the same
    // touch again.
    if (m_panelHandler) return;
    engine::TouchCallbacks callbacks;
    callbacks.began = [this](engine::Touch& touch) {
        // Any touch that starts outside the panel closes the window, and is spent on that: the
        // player meant to close it, not to press what lay under it.
        if (isShow() && !kqUtil::PointInCtrl(m_layerPanel, touch.location.x, touch.location.y)) {
            engine::RefPtr<kqBaseWnd> keep(this);
            hide();
            return true;
        }
        // A touch inside the panel is declined, so the text can still scroll and the close button
        // still gets its press.
        return false;
    };
    m_panelHandler = engine::Director::getInstance()->getTouchDispatcher()->addTargetedHandler(
        m_layerPanel, kPanelTouchPriority, true, std::move(callbacks));
}

void kqRuleCommonWnd::onExit() {
    // The callback captures this, so it must not outlive the window's time on stage. Zeroing the
    // id lets the next onEnter() register again.
    if (m_panelHandler) engine::Director::getInstance()->getTouchDispatcher()->removeHandler(m_panelHandler);
    m_panelHandler = 0;
    kqBaseWnd::onExit();
}

void kqRuleCommonWnd::onTouchTest() {
    // The touch handler may have hidden the window already, in which case the background tap has
    // nothing left to do.
    if (!isShow()) return;
    const engine::Vec2 p = engine::Director::getInstance()->getTouchDispatcher()->getCurrentTouch().location;
    if (kqUtil::PointInCtrl(m_layerPanel, p.x, p.y)) return;
    if (m_btnClose && kqUtil::PointInCtrl(m_btnClose, p.x, p.y)) return;
    hide();
}

void kqRuleCommonWnd::refreshRuleType(int ruleType) {
    const std::optional<std::string> text = ruleText(ruleType);
    // An unknown type only shows a message; the window stays open with the text it had.
    if (!text) {
        echo(getStringTable(400696));
        return;
    }
    m_lbText->setString(*text);
    const float width =
        kqGlobalUtil::Instance().getTargetPlatform() == TARGET_PLATFORM_ANDROID ? kAndroidWrapWidth : kWrapWidth;
    // The wrap width depends on the platform, and the height measured at that width drives all the
    // sizes below.
    const engine::Size bound = m_lbText->getTxtBound(width, 0);
    m_lbText->setDimensions(bound);
    m_lbText->setAnchorPoint({0, 0});
    m_lbText->setPosition({0, 0});
    m_layerDetail->setContentSize({kDetailWidth, bound.height});
    m_scrollView->setContentSize({kDetailWidth, bound.height});
    // The origin is at the bottom left, so this offset brings the top of the text to the top of
    // the view. A text 1000 high gives 410 - 1000 = -590. It has to follow the size changes, which
    // define the range of the scroll.
    m_scrollView->setContentOffset({0, kViewHeight - bound.height});
}
