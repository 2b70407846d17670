/*
 * Runs one lesson flow for several decomposition windows, told apart by the Values their
 * constructors pass. Taps on the overlay only raise flags; update picks these up and moves from
 * the new-function banner to the smithy, the menu and finally the chosen window. Every step clears
 * the old overlay before it puts up its own, and a step that gets no overlay marks the lesson
 * over.
 */
#include "game/gamelogic/guide/kqGuideDecompose.hpp"

#include <string>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/EBuildingType.hpp"
#include "game/gamecore/city/kqBuildingHandler.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqDecomposeOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using namespace kqGuideSteps;

namespace {

// The openfunc rows of the four decompositions.
constexpr int kFuncEquip = 26, kFuncSoal = 27, kFuncStuff = 28, kFuncGem = 29;
// The function of material conversion opens at this level.
constexpr int kStuffLevel = 27;

// Missing game data, or a state that is not an object, counts as closed, which makes entryPoint
// apply its shift.
bool heroResetPeriodOpen() {
    if (!g_GameData) return false;
    const nlohmann::ordered_json& state = kqRecord::at(*g_GameData, "HeroResetState");
    return state.is_object() && kqRecord::number(state, "IsOpen") == 1;
}

}  // namespace

kqGuideDecomposeEquip::kqGuideDecomposeEquip()
    : kqGuideDecompose({OPEN_EQUIPDECOPOSE_LEVEL, kFuncEquip, 600115, 350, &kqWnd::showEquipDecompose,
                        "showEquipDecompose", 400178, "equipdecompose"}) {}

kqGuideDecomposeBaoshi::kqGuideDecomposeBaoshi()
    : kqGuideDecompose({OPEN_GEMDECOPOSE_LEVEL, kFuncGem, 400176, 500, &kqWnd::showGemsDecompose, "showGemsDecompose",
                        400177, "baoshi"}) {}

kqGuideDecomposeSoal::kqGuideDecomposeSoal()
    : kqGuideDecompose({OPEN_SOALDECOPOSE_LEVEL, kFuncSoal, 400181, 660, &kqWnd::showHeroDecompose, "showHeroDecompose",
                        400182, "soaldecompose"}) {}

// With nullptr as the opener, showGuideDecomposeWnd would log the name and end before anything is
// stored.
kqGuideDecomposeJingshi::kqGuideDecomposeJingshi()
    : kqGuideDecompose({kStuffLevel, kFuncStuff, 400179, 660, nullptr, "showStuffConvertWnd", 400180, "jingshi"}) {}

bool kqGuideDecomposeJingshi::isCanExec() {
    setCanExec(level() == values().level);
    return false;
}

void kqGuideDecompose::initMy() {
    setCanExec(true);
    setPreStepId(0);
    setGuideSection(m_values.section);
}

// The level must match exactly: a player already one level above it does not get the lesson.
bool kqGuideDecompose::isCanExec() { return level() == m_values.level; }

// For the equipment lesson the finger stands at x 350 while the period is open and at 350 + 70 =
// 420 otherwise; y is 372 in both cases.
engine::Vec2 kqGuideDecompose::entryPoint() const {
    return {m_values.entryX + (heroResetPeriodOpen() ? 0 : kClosedShift), kEntryY};
}

void kqGuideDecompose::start() {
    if (startKeepingProgress()) stepActive();
}

void kqGuideDecompose::update(double) {
    if (!isGuiding()) return;
    // The flags are tested in the order of the flow. Running the steps from here keeps them out of
    // the touch callback of the overlay they replace.
    runFlag(*this, m_bshowBuilding, &kqGuideDecompose::showGuideBuilding);
    runFlag(*this, m_bshowDecomposeList, &kqGuideDecompose::showGuideDecomposeList);
    runFlag(*this, m_bshowWnd, &kqGuideDecompose::showGuideDecomposeWnd);
}

void kqGuideDecompose::stepActive() {
    clearOverlay();
    const int row = m_values.newFunction;
    // The banner is opened before the overlay is pointed, so that the finger and text come after
    // it.
    onWndStack([row](kqWndStack& stack) { kqWnd::showNewFuncOpen(stack, row); });
    kqGuideWnd* shown = pointAt(570, 355, 300, 300, texts({m_values.firstText}));
    if (!shown) return markOver();
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowBuilding = true; }));
}

void kqGuideDecompose::showGuideBuilding() {
    clearOverlay();
    if (g_Self && g_Self->kBuildingHandler) g_Self->kBuildingHandler->rotateToBuilding(EBuildingType_Smithy, false);
    hideAll();
    kqGuideWnd* shown = pointAt(545, 350, 220, 100);
    if (!shown) return markOver();
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowDecomposeList = true; }));
}

void kqGuideDecompose::showGuideDecomposeList() {
    hideWnd(kqWnd::NewFuncOpen);
    clearOverlay();
    onWndStack([](kqWndStack& stack) { kqWnd::showDecomposeList(stack); });
    // Worked out as the menu opens, because the reset period may have changed since the lesson
    // began.
    const engine::Vec2 entry = entryPoint();
    kqGuideWnd* shown = pointAt(entry.x, entry.y, 100, 100);
    if (!shown) return markOver();
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowWnd = true; }));
}

void kqGuideDecompose::showGuideDecomposeWnd() {
    clearOverlay();
    hideWnd(kqWnd::DecomposeList);
    if (!m_values.openWnd) {
        echo(std::string("kqGuideDecompose: nothing provides ") + m_values.wndName + "; the lesson ends");
        return markOver();
    }
    onWndStack([open = m_values.openWnd](kqWndStack& stack) { open(stack); });
    kqGuideWnd* shown = reshowOverlay();
    // Stored before the overlay is tested: once the window's opener has been called the lesson
    // counts, even if its closing line cannot be shown.
    saveDone();
    if (!shown) return markOver();
    shown->setFingerVisible(false);
    shown->setDialogContent(getStringTable(m_values.closingText));
    shown->setTouchCanHide(true);
    // The finger is hidden, so the end hangs on the background tap instead of a target.
    shown->setTouchBgFunction(m_callbacks.guard(this, [this] { markOver(); }));
}
