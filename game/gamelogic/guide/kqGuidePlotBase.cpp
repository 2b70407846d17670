/*
 * Plays the shared part of a story window: it loads the panels, stands the actors in a battle
 * scene and steps through the "talk" array of m_talkData. initLayout has to succeed first, because
 * the panel helpers use the panels without checking them, and buildFiguresAndScene has to come
 * before initAvatar, which places nobody without a scene. Derived windows move on through
 * enterStep; when no record is left it calls execHideCallback, which clears the actors, hides the
 * window and hands control back to whoever started the plot.
 */
#include "game/gamelogic/guide/kqGuidePlotBase.hpp"

#include <cmath>
#include <utility>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqTalkTables.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqUIAnimation2.hpp"
#include "game/gamelogic/battle/kqCombatScene.hpp"
#include "game/gamecore/battleview/kqViewPlace.hpp"

namespace {

using Json = nlohmann::ordered_json;

// The two tables run in parallel: the cell at kCellOrder[i] is drawn at kCellZOrder[i]. Cell 5
// sits at i = 4 and gets 12; cells 3, 6 and 9 get the highest values and are drawn over the rest
// of their side.
constexpr int kCellOrder[] = {1, 4, 7, 2, 5, 8, 3, 6, 9};
constexpr int kCellZOrder[] = {1, 2, 3, 11, 12, 13, 21, 22, 23};
constexpr const char* kShadowImage = "image/combat/yingzi.png";


}  // namespace

// Reading through double accepts whole and fractional numbers alike; the cast drops the fraction,
// so 2.9 becomes 2.
int kqGuidePlotBase::stepInt(const Json& record, const char* key, int fallback) {
    auto it = record.find(key);
    return it != record.end() && it->is_number() ? static_cast<int>(it->get<double>()) : fallback;
}

std::string kqGuidePlotBase::stepString(const Json& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// ---- names and faces -----------------------------------------------------------------------

std::string kqGuidePlotBase::checkName(const std::string& name) {
    return talkSpeakerIsPlayer(name) && g_Self ? g_Self->name() : name;
}

int kqGuidePlotBase::checkAvatarId(const std::string& name, int avatarId) {
    return talkSpeakerIsPlayer(name) && g_Self ? g_Self->getAvatarId() : avatarId;
}

// The presence of desc0 decides, even when it is empty. With desc0 "Hello, ", the placeholder
// speaker in desc1 and desc "!", the result is "Hello, ", the player's name and "!".
std::string kqGuidePlotBase::stepText(const Json& step) {
    if (step.contains("desc0")) return stepString(step, "desc0") + checkName(stepString(step, "desc1")) + stepString(step, "desc");
    return stepString(step, "desc");
}

// Mirrors by the sign of the x scale. Taking the absolute value first keeps the size and makes
// repeated calls harmless: a second 180 does not flip the figure back. A later setScale with a
// positive value would undo the mirroring, so scale first.
void kqGuidePlotBase::setRotationY(engine::Node* figure, float degrees) {
    if (!figure) return;
    const bool mirrored = static_cast<int>(std::lround(degrees)) % 360 == 180;
    const float sx = std::fabs(figure->getScaleX());
    figure->setScaleX(mirrored ? -sx : sx);
}

// Unmirrored figures look left, so a negative x scale means right.
bool kqGuidePlotBase::facesRight(const engine::Node* figure) { return figure && figure->getScaleX() < 0; }

// ---- layout --------------------------------------------------------------------------------

bool kqGuidePlotBase::initLayout(const char* layoutName, const char* className) {
    LayoutLoadResult layout = LayoutLoader(layoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    m_root = layout.root.get();
    m_leftBottom = m_root->getChildByTag(kTagLeftBottom);
    m_layerBlack = m_root->getChildByTag(kTagBlack);
    m_layerLeft = m_root->getChildByTag(kTagLeft);
    m_layerRight = m_root->getChildByTag(kTagRight);
    m_btnTouch = dynamic_cast<engine::ControlButton*>(m_root->getChildByTag(kTagTouch));
    // These checks, label types included, are what allow panelName and panelText to use
    // static_cast and setPanelPartsVisible to use the name and figure nodes directly.
    bool complete = m_leftBottom && m_layerBlack && m_btnTouch;
    for (engine::Node* panel : {m_layerLeft, m_layerRight})
        complete = complete && panel && panel->getChildByTag(kTagPanelBg) &&
                   dynamic_cast<engine::Label*>(panel->getChildByTag(kTagPanelName)) &&
                   dynamic_cast<engine::Label*>(panel->getChildByTag(kTagPanelText)) &&
                   panel->getChildByTag(kTagPanelFigure) && panel->getChildByTag(kTagPanelArrow);
    if (!complete) {
        echo(std::string(className) + ": the layout " + layoutName + " lacks a child it needs");
        return false;
    }
    m_btnTouch->setSoundTag(SOUNDTAG_GUIDE);
    // The button is a child of this window, so the window outlives its handler.
    m_btnTouch->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                           [this](engine::Control*, engine::ControlEvent) {
                               // onTouch may end the story and close the window, so this reference
                               // keeps the object alive until the handler returns.
                               engine::RefPtr<kqGuidePlotBase> hold(this);
                               onTouch();
                           });
    // The child pointers kept above are plain ones; adding the root to the window keeps them valid
    // after the local layout result is gone.
    addChild(layout.root.get());
    return true;
}

engine::Label* kqGuidePlotBase::panelName(bool left) const {
    return static_cast<engine::Label*>((left ? m_layerLeft : m_layerRight)->getChildByTag(kTagPanelName));
}

engine::Label* kqGuidePlotBase::panelText(bool left) const {
    return static_cast<engine::Label*>((left ? m_layerLeft : m_layerRight)->getChildByTag(kTagPanelText));
}

// With withName false the name and the figure keep their present state, whatever `on` says.
void kqGuidePlotBase::setPanelPartsVisible(engine::Node* panel, bool on, bool withName) {
    for (int tag : {kTagPanelBg, kTagPanelText, kTagPanelArrow})
        if (engine::Node* n = panel->getChildByTag(tag)) n->setVisible(on);
    if (withName) {
        panel->getChildByTag(kTagPanelName)->setVisible(on);
        panel->getChildByTag(kTagPanelFigure)->setVisible(on);
    }
}

// Can be called again for another plot: existing figures and the scene are kept.
void kqGuidePlotBase::buildFiguresAndScene() {
    for (auto [panel, figure] : {std::pair{m_layerLeft, &m_leftMan}, std::pair{m_layerRight, &m_rightMan}}) {
        if (*figure) continue;
        *figure = createUIAnimation2();
        (*figure)->setAnchorPoint({0.5f, 0});
        (*figure)->setScale(kFigureScale);
        panel->getChildByTag(kTagPanelFigure)->addChild(figure->get());
    }
    // The left figure faces right, towards the text.
    setRotationY(m_leftMan.get(), 180);
    if (!m_layerScene) {
        m_layerScene = kqCombatScene::create();
        m_layerScene->load(kSceneId);
        addChild(m_layerScene.get(), -1);
    }
}

// ---- actors --------------------------------------------------------------------------------

void kqGuidePlotBase::initAvatar(const Json& list, bool isLeft, bool withShadows) {
    if (!list.is_array() || !m_layerScene) return;
    auto& actors = isLeft ? m_leftHetoList : m_rightHetoList;
    const int side = isLeft ? ForceType::Left : ForceType::Right;
    for (size_t i = 0; i < std::size(kCellOrder); ++i) {
        const int cell = kCellOrder[i];
        const Json* entry = nullptr;
        // The first entry naming the cell wins, and entries whose FormationIndex is not 1 to 9
        // match no cell and are left out.
        for (const Json& e : list)
            if (e.is_object() && stepInt(e, "FormationIndex") == cell) {
                entry = &e;
                break;
            }
        if (!entry) continue;
        const int avatarId = stepInt(*entry, "avatarId");
        engine::RefPtr<kqUIAnimation2> actor = createUIAnimation2();
        actor->refreshAvatarId(avatarId);
        actor->setPosition(toEngine(kqCombatDefine::getCombatHeroPos(side, cell)));
        if (isLeft) setRotationY(actor.get(), 180);
        if (withShadows) {
            auto shadow = engine::Sprite::create(kShadowImage);
            if (shadow) {
                shadow->setScale(0.7f);
                // The shadow shrinks from 0.7 to 0.595 and grows back, 2.4 seconds a cycle, for as
                // long as it exists. As a child of the actor it moves along with it.
                shadow->runAction(engine::RepeatForever::create(
                                      engine::Sequence::create({engine::ScaleTo::create(1.2f, 0.7f * 0.85f),
                                                                engine::ScaleTo::create(1.2f, 0.7f)}))
                                      .get());
                actor->addChild(shadow.get(), -1);
            }
            if (isLeft) actor->setAnimation("idle", true);
        }
        // The extra 100 puts each right actor above the left ones, whose values end at 23: cell 5
        // gets 12 on the left and 112 on the right.
        m_layerScene->addChild(actor.get(), isLeft ? kCellZOrder[i] : kCellZOrder[i] + 100);
        actors[avatarId] = actor;
    }
}

void kqGuidePlotBase::removeActors() {
    for (auto* actors : {&m_leftHetoList, &m_rightHetoList}) {
        for (auto& [id, actor] : *actors) actor->removeFromParentAndCleanup(true);
        actors->clear();
    }
}

kqUIAnimation2* kqGuidePlotBase::getLeft(int avatarId) const {
    auto it = m_leftHetoList.find(avatarId);
    return it == m_leftHetoList.end() ? nullptr : it->second.get();
}

kqUIAnimation2* kqGuidePlotBase::getRight(int avatarId) const {
    auto it = m_rightHetoList.find(avatarId);
    return it == m_rightHetoList.end() ? nullptr : it->second.get();
}

// Step 1 is element 0. Step 0, a step past the end, a missing "talk" array and an entry that is
// not an object all give nullptr. The pointer leads into m_talkData and holds only until that
// changes.
const Json* kqGuidePlotBase::stepOf(int step) const {
    auto talk = m_talkData.find("talk");
    if (step < 1 || talk == m_talkData.end() || !talk->is_array() || step > static_cast<int>(talk->size())) return nullptr;
    const Json& record = (*talk)[step - 1];
    return record.is_object() ? &record : nullptr;
}

const Json* kqGuidePlotBase::enterStep(int step) {
    m_curStep = step;
    const Json* record = stepOf(step);
    // On nullptr the window is already hidden and its callback has run, so the caller must stop
    // there. An entry in the middle that is not an object ends the story as well.
    if (!record) execHideCallback();
    return record;
}

int kqGuidePlotBase::stepCount() const {
    auto talk = m_talkData.find("talk");
    return talk != m_talkData.end() && talk->is_array() ? static_cast<int>(talk->size()) : 0;
}

void kqGuidePlotBase::execHideCallback() {
    // Hiding or the callback may release the last outside reference to the window.
    engine::RefPtr<kqGuidePlotBase> hold(this);
    removeActors();
    hide();
    // The member is emptied before the call, so a second ending runs nothing, and a callback that
    // starts another plot on this window can store its own without losing it.
    if (Callback callback = std::exchange(m_talkOverCallback, nullptr)) callback();
}
