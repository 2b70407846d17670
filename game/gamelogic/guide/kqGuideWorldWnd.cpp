/*
 * Builds a modal intro window from a layout and plays it as one timed chain. refresh() makes the
 * two figures, then playWorldAnimation() fades the picture in, and the end of that fade starts
 * playFogAnimation(), whose last callback frees the figures, hides the window and opens the main
 * view. The steps are linked by action callbacks on the layout's own nodes, so nothing here polls
 * or counts time. init() must have succeeded first, since the animation steps use the node
 * pointers unchecked.
 */
#include "game/gamelogic/guide/kqGuideWorldWnd.hpp"

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqUIAnimation2.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace {
// Tags need to differ only among siblings, so the same 1 names the layer under the root, the
// picture under the layer and the button under the city.
constexpr int kWorldTouchTag = 0, kWorldLayerTag = 1, kWorldPictureTag = 1, kWorldCityTag = 2, kWorldCityButtonTag = 1;
constexpr int kWorldPartyTag = 3, kWorldPartyLayerTag = 1, kWorldFogTag = 1, kWorldDialogTag = 2, kWorldDialogLabelTag = 1;
// What the fairy says as the party nears the city.
constexpr int kWorldFairyText = 600790;

// Passes null through, so a lookup chain in init() can run to its end when a parent is missing and
// be tested once afterwards.
engine::Node* worldChildOf(engine::Node* node, int tag) { return node ? node->getChildByTag(tag) : nullptr; }
}  // namespace

engine::RefPtr<kqGuideWorldWnd> kqGuideWorldWnd::create() {
    auto wnd = engine::make<kqGuideWorldWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqGuideWorldWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    // The reader is kept in a member; the node pointers that follow are plain ones, kept alive by
    // the layout tree that init() adds to the window at its end.
    m_reader = layout.reader;
    m_layer = layout.root->getChildByTag(kWorldLayerTag);
    m_spriteWorld = worldChildOf(m_layer, kWorldPictureTag);
    m_nodeCity = worldChildOf(m_spriteWorld, kWorldCityTag);
    m_nodeBtn = dynamic_cast<engine::ControlButton*>(worldChildOf(m_nodeCity, kWorldCityButtonTag));
    m_playerNode = worldChildOf(m_layer, kWorldPartyTag);
    m_playerLayer = worldChildOf(m_playerNode, kWorldPartyLayerTag);
    m_playerFog = worldChildOf(m_playerLayer, kWorldFogTag);
    m_dialogNode = worldChildOf(m_playerNode, kWorldDialogTag);
    m_btnTouch = dynamic_cast<engine::ControlButton*>(layout.root->getChildByTag(kWorldTouchTag));
    // The city node and the party node are not tested by name: the button and the party's layer
    // are looked up through them, so a missing parent shows up here as a missing child.
    if (!m_spriteWorld || !m_nodeBtn || !m_playerLayer || !m_playerFog || !m_dialogNode || !m_btnTouch) {
        echo("kqGuideWorldWnd: the layout lacks the world, the city, the party or the touch button");
        return false;
    }
    // The intro takes no input: the screen-wide button only holds the touches, and the city's
    // button, part of the picture, takes none (it looks the same in every state).
    m_btnTouch->setSoundTag(SOUNDTAG_NOSOUND);
    m_nodeBtn->setSoundTag(SOUNDTAG_NOSOUND);
    m_nodeBtn->setZoomOnTouchDown(false);
    m_nodeBtn->setEnabled(false);
    m_playerFog->setScale(kFogScale);
    // The city's place is part of the picture: it fades in with the world, not ahead of it over
    // the black.
    m_spriteWorld->setCascadeOpacityEnabled(true);
    // Set on the city node as well as on the picture, because opacity passes down one level at a
    // time and the button sits two levels below the picture.
    m_nodeCity->setCascadeOpacityEnabled(true);
    if (auto* line = dynamic_cast<engine::Label*>(m_dialogNode->getChildByTag(kWorldDialogLabelTag)))
        line->setString(getStringTable(kWorldFairyText));
    m_dialogNode->setVisible(false);
    // Remembered before any walk has moved the party, so that playFogAnimation() can put it back
    // at the start on a replay.
    m_posPlayer = m_playerNode->getPosition();
    addChild(layout.root.get());
    return true;
}

// Frees earlier figures first, so a second refresh() does not leave two pairs in the party.
void kqGuideWorldWnd::makeFigures() {
    doFree();
    m_leftMan = createUIAnimation2();
    m_leftMan->setPosition(kLeftManAt);
    m_rightMan = createUIAnimation2();
    m_rightMan->setPosition(kRightManAt);
    m_rightMan->setAnchorPoint({0.5f, 0});
    // Both face the way they walk.
    for (kqUIAnimation2* man : {m_leftMan.get(), m_rightMan.get()}) {
        // The uniform scale comes first and the mirrored X after it; the other way round the
        // mirroring would be lost. The result is -0.4 across and 0.4 upwards.
        man->setScale(kManScale);
        man->setScaleX(-kManScale);
        m_playerLayer->addChild(man);
    }
}

void kqGuideWorldWnd::refresh() {
    makeFigures();
    playWorldAnimation();
}

void kqGuideWorldWnd::playWorldAnimation() {
    using namespace engine;
    m_playerNode->setVisible(false);
    m_dialogNode->setVisible(false);
    // Stopping the old actions drops a fade still running from an earlier call, which would
    // otherwise start the walk a second time.
    m_spriteWorld->stopAllActions();
    m_spriteWorld->setOpacity(0);
    m_spriteWorld->runAction(Sequence::create({FadeTo::create(kWorldFade, 255),
                                               CallFunc::create([this] { playFogAnimation(); })})
                                 .get());
    // An earlier run leaves the fog at opacity 0, so it is brought back to full here. That takes
    // 0.1 seconds, well inside the 2 seconds in which the party is hidden.
    m_playerFog->stopAllActions();
    m_playerFog->runAction(FadeTo::create(kFogIn, 255).get());
}

void kqGuideWorldWnd::playFogAnimation() {
    using namespace engine;
    m_playerNode->setVisible(true);
    // Avatars are set at the start of the walk, not when the figures are made. Without a player
    // role the left figure is given no avatar and the walk still runs.
    if (m_rightMan) m_rightMan->refreshAvatarId(kFairyAvatar);
    if (m_leftMan && g_Self) m_leftMan->refreshAvatarId(g_Self->getAvatarId());
    m_playerNode->stopAllActions();
    m_playerNode->setPosition(m_posPlayer);
    const Vec2 world = m_spriteWorld->getPosition();
    // The picture and the party are both children of the same layer, so the offsets add directly.
    // With the picture at (480, 320), the gate is at (500, 410) and the city at (515, 330).
    const Vec2 gate{world.x + kGateFromWorld.x, world.y + kGateFromWorld.y};
    const Vec2 city{world.x + kCityFromWorld.x, world.y + kCityFromWorld.y};
    m_playerNode->runAction(Sequence::create({MoveTo::create(kWalk, gate), CallFunc::create([this] {
                                                  // Runs 8 seconds after the start (2 of fade, 6 of
                                                  // walk). The fog's 2 seconds run beside the 2
                                                  // seconds of the last move, so it is gone as the
                                                  // party arrives.
                                                  m_playerFog->runAction(FadeTo::create(kFogOut, 0).get());
                                                  m_dialogNode->setVisible(true);
                                              }),
                                              MoveTo::create(kEnter, city), CallFunc::create([this] {
                                                  // Hiding may release the window while this callback
                                                  // is still running, so a reference is held until the
                                                  // main view has been asked for.
                                                  engine::RefPtr<kqGuideWorldWnd> hold(this);
                                                  doFree();
                                                  hide();
                                                  onWndStack([](kqWndStack& stack) { stack.showMain(); });
                                              })})
                                .get());
}

// Skips figures already released, so the end of the walk, makeFigures() and a later teardown can
// each call it.
void kqGuideWorldWnd::doFree() {
    for (engine::RefPtr<kqUIAnimation2>* man : {&m_leftMan, &m_rightMan}) {
        if (!*man) continue;
        (*man)->free();
        (*man)->removeFromParentAndCleanup(true);
        man->reset();
    }
}

void kqWnd::showGuideWorldWnd(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    // The cast gives null both when nothing opened and when the opened window is of another kind;
    // either way the code below goes straight to the main view.
    if (auto* wnd = dynamic_cast<kqGuideWorldWnd*>(stack.openWnd(GuideWorld))) {
        engine::RefPtr<kqGuideWorldWnd> keep(wnd);
        keep->refresh();
        return;
    }
    // Without its layout there is no intro to watch: the city comes at once.
    if (kqBaseWnd* opened = stack.getWnd(GuideWorld)) opened->hide();
    stack.showMain();
}
