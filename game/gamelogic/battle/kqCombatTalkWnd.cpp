#include "game/gamelogic/battle/kqCombatTalkWnd.hpp"
#include "game/gamecore/battle/kqTalkTables.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqCombatStateMachine.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqGuideHelper.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqUIAnimation2.hpp"
#include "game/gamelogic/battle/kqCombatCalls.hpp"
#include "game/gamelogic/battle/kqCombatWnd.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "game/gamelogic/ui/RichLabelTTF.hpp"

using Json = nlohmann::ordered_json;

namespace {
constexpr int kTalkBlackTag = 1, kLeftTag = 2, kRightTag = 3, kTalkTouchTag = 4;
// A panel's name and text labels, and the anchor its speaker stands on.
constexpr int kTalkNameTag = 3, kTalkTextTag = 4, kTalkFigureTag = 5;
constexpr float kFigureScale = 1.85f;

std::optional<int> optionalInt(const Json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_number()) return std::nullopt;
    return static_cast<int>(it->get<double>());
}

std::string textOf(const Json& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

const Json* lines(const Json& entry) {
    auto it = entry.find("content");
    return it != entry.end() && it->is_array() ? &*it : nullptr;
}

// The player's name in place of the placeholder speaker.
std::string speakerName(const std::string& name) { return talkSpeakerIsPlayer(name) && g_Self ? g_Self->name() : name; }

kqCombatWnd* combatWnd() {
    return kqWndStack::runningWnd<kqCombatWnd>(kqWnd::Combat);
}
}  // namespace

engine::RefPtr<kqCombatTalkWnd> kqCombatTalkWnd::create() {
    auto wnd = engine::make<kqCombatTalkWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqCombatTalkWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    m_layerBlack = layout.root->getChildByTag(kTalkBlackTag);
    m_nodeLeft = layout.root->getChildByTag(kLeftTag);
    m_nodeRight = layout.root->getChildByTag(kRightTag);
    m_btnTouch = dynamic_cast<engine::ControlButton*>(layout.root->getChildByTag(kTalkTouchTag));
    for (engine::Node* panel : {m_nodeLeft, m_nodeRight}) {
        if (!panel || !dynamic_cast<engine::Label*>(panel->getChildByTag(kTalkNameTag)) ||
            !dynamic_cast<engine::Label*>(panel->getChildByTag(kTalkTextTag))) {
            echo("kqCombatTalkWnd: the layout lacks a talk panel");
            return false;
        }
    }
    if (!m_btnTouch) {
        echo("kqCombatTalkWnd: the layout lacks the touch button");
        return false;
    }
    for (auto [panel, figure] : {std::pair{m_nodeLeft, &m_leftMan}, std::pair{m_nodeRight, &m_rightMan}}) {
        *figure = createUIAnimation2();
        (*figure)->setAnchorPoint({0.5f, 0});
        (*figure)->setScale(kFigureScale);
        engine::Node* anchor = panel->getChildByTag(kTalkFigureTag);
        (anchor ? anchor : panel)->addChild(figure->get());
    }
    // The left speaker faces right, towards the text.
    m_leftMan->setScaleX(-kFigureScale);
    m_btnTouch->setSoundTag(SOUNDTAG_GUIDE);
    // The button is a child of this window, so the window outlives its handler.
    m_btnTouch->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                         [this](engine::Control*, engine::ControlEvent) { onTouch(); });
    addChild(layout.root.get());
    // The prologue's panel stays over the battle until its stones have fallen; the talk after
    // them is its last use.
    setHideCallback([this] {
        m_leftMan->free();
        m_rightMan->free();
        kqCombatCalls::guideReleasePanelAfterStones();
    });
    return true;
}

const Json* kqCombatTalkWnd::findEntry(int talkId, int section, int round) {
    const Json* talk = getCombatTalk(talkId, g_DataConfig);
    if (!talk || !talk->is_array()) return nullptr;
    for (const Json& entry : *talk) {
        if (!entry.is_object()) continue;
        const std::optional<int> s = optionalInt(entry, "section");
        if (s && *s != section) continue;
        if (optionalInt(entry, "triggerRound") == round) return &entry;
    }
    return nullptr;
}

bool kqCombatTalkWnd::isTalkSkipped() {
    // The prologue is told through its talk (its closing talk leads to role creation); its
    // built record names no campaign level the player could have passed.
    if (g_Self && g_Self->name().empty()) return false;
    const std::optional<kqCombatCalls::LevelOfBattle> level = kqCombatCalls::levelOfBattle();
    // A talk is a level's (or a local test battle's): a battle of another kind (an arena record
    // replayed, a fight no lineup window started) says nothing, whatever talk the last level
    // battle left set.
    if (!level) {
        const int type = kqCombatCalls::combatType();
        return type != COMBAT_TYPE_LEVEL && type != COMBAT_TYPE_LOCALTEST;
    }
    if (level->levelMode != ELevelMode::ELevelMode_Normal) return true;
    return kqGuideHelper::checkCurForceState(level->forceMapId, level->forceLevelId) == 1;
}

void kqCombatTalkWnd::newBattle() {
    m_talked.clear();
    m_talkedRounds.clear();
    m_talk = Talk::None;
    m_step = 0;
}

void kqCombatTalkWnd::start(int section) {
    engine::RefPtr<kqCombatTalkWnd> hold(this);
    const bool skipped = isTalkSkipped();
    const Json* entry = skipped ? nullptr : findEntry(kqCombatCalls::combatTalkId(), section, kOpeningRound);
    if (entry && m_talked.insert({section, kOpeningRound}).second && play(*entry, Talk::Opening)) return;
    backToBattle();
    // A battle without a talk set has its opening over at once; a skipped talk tells nobody.
    if (section == 1 && !skipped && !getCombatTalk(kqCombatCalls::combatTalkId(), g_DataConfig))
        kqCombatCalls::levelStartTalkOver();
}

bool kqCombatTalkWnd::newRound(int section, int round) {
    engine::RefPtr<kqCombatTalkWnd> hold(this);
    if (m_talk == Talk::Opening) return false;
    const Json* entry = isTalkSkipped() ? nullptr : findEntry(kqCombatCalls::combatTalkId(), section, round);
    // A round number talks once in the battle: a line for any wave is said in the first wave
    // that reaches its round, not again in each later one.
    if (!entry || m_talkedRounds.count(round)) {
        if (m_talk == Talk::None) hide();
        return false;
    }
    m_talkedRounds.insert(round);
    if (!play(*entry, Talk::Round)) {
        backToBattle();
        return false;
    }
    return true;
}

void kqCombatTalkWnd::finish() {
    engine::RefPtr<kqCombatTalkWnd> hold(this);
    const Json* entry = kqCombatCalls::isWin() && !isTalkSkipped()
                            ? findEntry(kqCombatCalls::combatTalkId(), 1, kClosingRound)
                            : nullptr;
    if (entry && m_talked.insert({1, kClosingRound}).second && play(*entry, Talk::Closing)) return;
    m_talk = Talk::None;
    hide();
    closingOver();
}

bool kqCombatTalkWnd::play(const Json& entry, Talk kind) {
    const Json* content = lines(entry);
    if (!content || content->empty()) return false;
    m_entry = entry;
    m_talk = kind;
    m_step = 1;
    kqCombatCalls::pause();
    if (kqCombatWnd* screen = combatWnd()) screen->hideUI();
    showLine();
    return true;
}

void kqCombatTalkWnd::showLine() {
    const Json& line = (*lines(m_entry))[m_step - 1];
    const Json empty = Json::object();
    const Json& l = line.is_object() ? line : empty;
    // The stones' line is played, not said: the panel shows it and brings the talk back on.
    if (optionalInt(l, "triggerBomp").value_or(0) != 0 && kqCombatCalls::guideShowFallStone()) return;
    m_shownDir = optionalInt(l, "dir").value_or(0);
    m_shownName = speakerName(textOf(l, "name"));
    m_shownText = stripColorTags(textOf(l, "desc"));
    const std::string speaker = textOf(l, "name");
    m_shownAvatarId = talkSpeakerIsPlayer(speaker) && g_Self ? g_Self->getAvatarId() : optionalInt(l, "avatarId").value_or(0);
    const bool left = m_shownDir == 1;
    m_nodeLeft->setVisible(left);
    m_nodeRight->setVisible(!left);
    engine::Node* panel = left ? m_nodeLeft : m_nodeRight;
    static_cast<engine::Label*>(panel->getChildByTag(kTalkNameTag))->setString(m_shownName);
    static_cast<engine::Label*>(panel->getChildByTag(kTalkTextTag))->setString(m_shownText);
    kqUIAnimation2* figure = left ? m_leftMan.get() : m_rightMan.get();
    if (m_shownAvatarId > 0) {
        figure->refreshAvatarId(m_shownAvatarId);
        figure->playAnimationOnce("idle", "idle", 0.2);
    } else {
        figure->free();
    }
}

void kqCombatTalkWnd::onTouch() {
    engine::RefPtr<kqCombatTalkWnd> hold(this);
    if (m_talk == Talk::None) return;
    if (m_step < static_cast<int>(lines(m_entry)->size())) {
        ++m_step;
        showLine();
        return;
    }
    endTalk();
}

void kqCombatTalkWnd::endTalk() {
    const Talk kind = std::exchange(m_talk, Talk::None);
    m_step = 0;
    if (optionalInt(m_entry, "jump2RoleCreate") == 1 && g_Self && g_Self->name().empty()) {
        // The prologue's end: role creation comes next, not the result.
        kqCombatCalls::resume();
        kqCombatCalls::toFirstCombatFinish();
        if (kqCombatWnd* screen = combatWnd()) screen->hide();
        hide();
        return;
    }
    if (kind == Talk::Closing) {
        hide();
        closingOver();
        return;
    }
    backToBattle();
    if (kind == Talk::Opening) kqCombatCalls::levelStartTalkOver();
}

void kqCombatTalkWnd::setBlackVisible(bool visible) {
    if (m_layerBlack) m_layerBlack->setVisible(visible);
}

void kqCombatTalkWnd::backToBattle() {
    m_talk = Talk::None;
    m_step = 0;
    hide();
    kqCombatCalls::resume();
    if (kqCombatWnd* screen = combatWnd()) screen->showUI();
}

void kqCombatTalkWnd::closingOver() {
    kqCombatCalls::resume();
    if (kqCombatCalls::combatStateId() == CombatState_Finish) kqCombatCalls::talkOver();
}
