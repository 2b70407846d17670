/*
 * Shows toasts and notices by filling ready-made layout parts and running a timed sequence on them
 * that ends by hiding them. A toast goes straight to its part, while notices wait in a queue that
 * onFrameUpdate drains into two slots in turn. Both paths end in attachToRunningScene, since the
 * parts can be seen only on the current scene. The screen handlers at the end pass the model's
 * requests to the global bubbles.
 */
#include "game/gamelogic/wnd/kqBubble.hpp"

#include "engine/Action.hpp"
#include "engine/Director.hpp"
#include "engine/Scene.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/wnd/kqBubble_Broadcast.hpp"

kqBubble* g_Bubble = nullptr;

void showToast(const std::string& text) {
    if (g_Bubble) g_Bubble->bubbleInfo(text);
}

void showToast(int stringId) {
    if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(stringId));
}

namespace {

// The time of the last notice check: one for the whole client, set when the bubble is made.
double s_lastNoticeCheck = 0;

// The numbers repeat because a tag is looked up among the children of one node: 1 is the toast
// under the layout's root, but the background inside the toast or a notice slot.
enum : int { kToastTag = 1, kNoticeTag = 2, kBubbleBgTag = 1, kBubbleLabelTag = 2 };

engine::Label* labelOf(engine::Node* node) {
    return node ? dynamic_cast<engine::Label*>(node->getChildByTag(kBubbleLabelTag)) : nullptr;
}

}  // namespace

kqBubble* kqBubble::create() {
    auto* bubble = new kqBubble();
    engine::RefPtr<kqBubble> hold(bubble);
    bubble->initBase();
    bubble->init();
    // init holds it; the hold above goes, the bubble stays.
    return bubble;
}

void kqBubble::releaseBubble(kqBubble*& bubble) {
    if (!bubble) return;
    kqBubble* b = bubble;
    // The caller's pointer is emptied before the object goes, so showToast finds no bubble during
    // the teardown. The bubble's own hold is given up last and keeps it alive while it leaves its
    // parent.
    bubble = nullptr;
    // Its timing goes with it: the node's actions and those of its parts end when they die.
    if (b->getParent()) b->removeFromParentAndCleanup(false);
    b->release();
}

bool kqBubble::init() {
    m_noticeMsg.clear();
    m_curIndex = 0;
    s_lastNoticeCheck = os_timenow();
    // Taken before the layout is read: when loading fails, create still returns a living bubble,
    // whose methods then do nothing for want of parts.
    retain();
    setLocalZOrder(ZORDER_TOP);

    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    m_layerInfo = layout.root->getChildByTag(kToastTag);
    m_layerNotice = layout.root->getChildByTag(kNoticeTag);
    if (m_layerInfo) {
        m_spriteBg = m_layerInfo->getChildByTag(kBubbleBgTag);
        m_lbContent = labelOf(m_layerInfo);
        m_layerInfo->setVisible(false);
        m_layerInfo->setCascadeOpacityEnabled(true);
    }
    if (m_layerNotice) {
        m_layerNotice->setVisible(false);
        m_layerNotice->setCascadeOpacityEnabled(true);
        for (int k = 1; k <= 2; ++k) {
            m_nodeNotice[k] = m_layerNotice->getChildByTag(k);
            if (!m_nodeNotice[k]) continue;
            m_spriteNoticeBg[k] = m_nodeNotice[k]->getChildByTag(kBubbleBgTag);
            m_lbNotice[k] = labelOf(m_nodeNotice[k]);
            m_nodeNotice[k]->setVisible(false);
        }
    }
    addChild(layout.root.get());
    if (!m_layerInfo || !m_spriteBg || !m_lbContent || !m_layerNotice) {
        echo(std::string("kqBubble: the layout ") + kLayoutName + " lacks the toast or the notice holder");
        return false;
    }
    return true;
}

void kqBubble::attachToRunningScene() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || getParent() == scene) return;
    // Leaving the old parent drops that parent's reference; this one bridges the gap until the new
    // scene takes the bubble.
    engine::RefPtr<kqBubble> hold(this);
    // Off the old parent without clean-up: the fades and rises in progress go on.
    if (getParent()) removeFromParentAndCleanup(false);
    scene->addChild(this, ZORDER_TOP);
}

void kqBubble::bubbleMsg(const std::string& text) {
    m_lastBubbleText = text;
    if (!m_layerInfo || !m_spriteBg || !m_lbContent) return;
    m_lbContent->setString(text);
    // A label 200 wide gives 80 + 200 + 80 = 360, so the background goes to -180 and the text to
    // -100. The text's place is read from the background, which must therefore be moved first.
    const float width = kToastMargin + m_lbContent->getContentSize().width + kToastMargin;
    m_spriteBg->setContentSize({width, m_spriteBg->getContentSize().height});
    m_spriteBg->setPositionX(-width / 2);
    m_lbContent->setPositionX(m_spriteBg->getPositionX() + kToastMargin);

    m_layerInfo->setVisible(true);
    // A toast still running would end in its own Hide and take the new text off the screen too
    // early.
    m_layerInfo->stopAllActions();
    m_layerInfo->runAction(engine::Sequence::create({engine::FadeIn::create(kToastFadeIn),
                                                   engine::DelayTime::create(kToastStay),
                                                   engine::FadeOut::create(kToastFadeOut), engine::Hide::create()})
                             .get());
    attachToRunningScene();
}

void kqBubble::bubbleNoticeInfo(const std::string& text) {
    m_noticeMsg.push_back(text);
    if (m_layerNotice) m_layerNotice->setVisible(true);
}

int kqBubble::insertBubbleMsg(const std::string& text, int index) {
    // Slots are 1 and 2, and the returned slot is the next index: 0 gives 1, 1 gives 2, 2 gives 1
    // again. Two are enough: a notice lasts 0.2 + 0.5 + 0.4 = 1.1 s, and its slot comes round
    // again after two intervals, 1.4 s at the earliest.
    const int k = index % 2 + 1;
    engine::Node* slot = m_nodeNotice[k];
    if (!slot || !m_spriteNoticeBg[k] || !m_lbNotice[k]) return k;
    slot->stopAllActions();
    slot->setPosition(0, 0);
    slot->setOpacity(0);
    slot->setVisible(false);
    m_lbNotice[k]->setString(text);
    const float width = kNoticeMargin + m_lbNotice[k]->getContentSize().width + kNoticeMargin;
    m_spriteNoticeBg[k]->setContentSize({width, m_spriteNoticeBg[k]->getContentSize().height});
    // Here the whole slot is centred, not the background inside it. MoveTo below repeats this x,
    // so the notice rises straight up.
    slot->setPositionX(-width / 2);
    m_lbNotice[k]->setPositionX(m_spriteNoticeBg[k]->getPositionX() + kNoticeMargin);

    slot->setVisible(true);
    slot->runAction(
        engine::Sequence::create(
            {engine::FadeIn::create(kNoticeFadeIn), engine::DelayTime::create(kNoticeStay),
             engine::Spawn::create({engine::MoveTo::create(kNoticeRiseTime, {-width / 2, kNoticeRise}),
                                    engine::FadeOut::create(kNoticeRiseTime)}),
             engine::Hide::create()})
            .get());
    attachToRunningScene();
    return k;
}

void kqBubble::onFrameUpdate(double) {
    const double now = os_timenow();
    // A clock behind the last check (a fresh director) counts as time passed.
    if (now >= s_lastNoticeCheck && now - s_lastNoticeCheck < kNoticeInterval) return;
    // The time is noted even when the queue is empty. After a check at 10.0, a text queued at 10.1
    // therefore waits for the first frame from 10.7 on.
    s_lastNoticeCheck = now;
    if (m_noticeMsg.empty()) return;
    std::string text = std::move(m_noticeMsg.front());
    m_noticeMsg.pop_front();
    m_curIndex = insertBubbleMsg(text, m_curIndex);
}

// The handlers read the global pointers when a request arrives, not here, so registering may come
// before the bubbles are made.
void kqWnd::registerBubbleScreens() {
    kqScreens::handle<kqBubbleInfo>([](const kqBubbleInfo& request) {
        if (g_Bubble) g_Bubble->bubbleInfo(request.text);
    });
    kqScreens::handle<kqBubbleNoticeInfo>([](const kqBubbleNoticeInfo& request) {
        if (g_Bubble) g_Bubble->bubbleNoticeInfo(request.text);
    });
    kqScreens::handle<kqBubbleBroadcast>([](const kqBubbleBroadcast& request) {
        if (g_BubbleBroadcast) g_BubbleBroadcast->bubbleBroadcast(request.record);
    });
    kqScreens::handle<kqBubbleSystemNotice>([](const kqBubbleSystemNotice& request) {
        if (!g_BubbleBroadcast) return;
        g_BubbleBroadcast->setSystemNoticeSource(request.source);
        g_BubbleBroadcast->bubbleSystemNotic();
    });
}
