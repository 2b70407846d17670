/*
 * Runs a menu whose entries each lead to another window once the player's level allows it. init
 * records where the layout put the buttons, and refresh places them from those points according to
 * the hero reset state in the game data. It has to be called again when that state changes, as
 * nothing here watches it. The entry methods all pass through openEntry, which checks the level,
 * hides the menu and then opens the window.
 */
#include "game/gamelogic/growth/kqDecomposeListWnd.hpp"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqGrowthOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using Json = nlohmann::ordered_json;
using namespace kqNodeKit;

namespace {

constexpr int kStrLevelNeeded = 400193, kStrEquipOpens = 500205, kStrHeroOpens = 500204, kStrHeroBackOpens = 500209,
              kStrGemOpens = 500210, kStrResetPeriod = 600502;

// init does not fail when a button is missing, so a null node gives a default point here and
// placeAt skips it later.
engine::Vec2 positionOf(const engine::Node* node) { return node ? node->getPosition() : engine::Vec2{}; }

void placeAt(engine::Node* node, engine::Vec2 at) {
    if (node) node->setPosition(at);
}

// "DD.MM HH:00" of a period's date-time text.
std::string periodEnd(const Json& value) {
    // A value that is not a string is formatted as empty text, so a missing date does not throw.
    const std::string text = value.is_string() ? value.get<std::string>() : std::string();
    return kqUtil::SprintfMMDDCh(text) + kqUtil::SprintfHHCh(text);
}

}  // namespace

engine::RefPtr<kqDecomposeListWnd> kqDecomposeListWnd::create() {
    auto wnd = engine::make<kqDecomposeListWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqDecomposeListWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* panel = root->getChildByTag(kTagPanel);
    m_btnEquip = child<engine::ControlButton>(panel, kTagEquip);
    m_btnHero = child<engine::ControlButton>(panel, kTagHero);
    m_btnHeroBack = child<engine::ControlButton>(panel, kTagHeroBack);
    m_btnGem = child<engine::ControlButton>(panel, kTagGem);
    m_desc = child<engine::Label>(panel, kTagDesc);
    if (m_desc) ui::setTTFStroke(m_desc);
    // These are the layout's own places, read once before refresh moves anything; reading them
    // later could pick up an already shifted position.
    m_equipPoint = positionOf(m_btnEquip);
    m_heroPoint = positionOf(m_btnHero);
    m_gemPoint = positionOf(m_btnGem);
    onClick(child<engine::ControlButton>(root, kTagTouch), [this] {
        engine::RefPtr<kqDecomposeListWnd> hold(this);
        hide();
    });
    setBackKeyButton(child<engine::ControlButton>(root, kTagTouch));
    onClick(m_btnEquip, [this] { onMenuDecomposeEquip(); });
    onClick(m_btnHero, [this] { onMenuDecomposeHero(); });
    onClick(m_btnHeroBack, [this] { onMenuBackHero(); });
    onClick(m_btnGem, [this] { onMenuDecomposeGem(); });
    useBackground();
    return true;
}

void kqDecomposeListWnd::refresh() {
    const Json& state = g_GameData ? kqRecord::at(*g_GameData, "HeroResetState") : kqRecord::none();
    // Missing game data, a state that is not an object and any IsOpen other than 1 all count as
    // closed.
    const bool open = state.is_object() && kqRecord::number(state, "IsOpen") == 1;
    setShown(m_desc, open);
    setShown(m_btnHeroBack, open);
    // The shift is added to the recorded point and not to the current position, so repeated calls
    // do not add up: a button recorded at x 100 stands at 170 after one closed refresh or several,
    // and returns to 100 when the period opens.
    const float shift = open ? 0 : kClosedUpShift;
    placeAt(m_btnEquip, {m_equipPoint.x + shift, m_equipPoint.y});
    placeAt(m_btnHero, {m_heroPoint.x + shift, m_heroPoint.y});
    placeAt(m_btnGem, {m_gemPoint.x + shift, m_gemPoint.y});
    // While closed the label is hidden, so its old text can stay. The code adds only the dash and
    // the closing bracket; the leading words come from the string table.
    if (open)
        setText(m_desc, getStringTable(kStrResetPeriod) + periodEnd(kqRecord::at(state, "StartTime")) + "-" +
                            periodEnd(kqRecord::at(state, "EndTime")) + ")");
}

bool kqDecomposeListWnd::levelReached(int level, int featureText) const {
    // The required level itself is enough: for a requirement of 30, level 30 passes and level 29
    // gets the bubble.
    if (kqSelf::level() >= level) return true;
    showToast(getStringTable(kStrLevelNeeded) + std::to_string(level) + getStringTable(featureText));
    return false;
}

// The menu hides before the entry's window opens, so the window comes up over the city.
bool kqDecomposeListWnd::openEntry(int level, int featureText, void (*opener)(kqWndStack&)) {
    if (!levelReached(level, featureText)) return false;
    // Keeps the menu alive until this method returns, even if hiding releases it.
    engine::RefPtr<kqDecomposeListWnd> hold(this);
    hide();
    // The opener is captured by value, so the call does not depend on the menu. The true returned
    // below says that the level check passed, not that a window came up.
    onWndStack([opener](kqWndStack& stack) { opener(stack); });
    return true;
}

// The entries differ only in the level, the refusal text and the opener they pass, so a change to
// the order of steps belongs in openEntry.
bool kqDecomposeListWnd::onMenuDecomposeEquip() {
    return openEntry(OPEN_EQUIPDECOPOSE_LEVEL, kStrEquipOpens, kqWnd::showEquipDecompose);
}
bool kqDecomposeListWnd::onMenuDecomposeHero() {
    return openEntry(OPEN_SOALDECOPOSE_LEVEL, kStrHeroOpens, kqWnd::showHeroDecompose);
}
bool kqDecomposeListWnd::onMenuBackHero() { return openEntry(OPEN_HERORESET_LEVEL, kStrHeroBackOpens, kqWnd::showHeroBack); }
bool kqDecomposeListWnd::onMenuDecomposeGem() {
    return openEntry(OPEN_GEMDECOPOSE_LEVEL, kStrGemOpens, kqWnd::showGemsDecompose);
}

bool kqDecomposeListWnd::onTouchTest(float x, float y) const {
    // The full-screen button is left out on purpose of the test: with it, a point beside the
    // entries would count as a hit.
    for (const engine::ControlButton* b : {m_btnEquip, m_btnHero, m_btnHeroBack, m_btnGem})
        if (kqUtil::PointInCtrl(b, x, y)) return true;
    return false;
}
