/*
 * Fills two modal popups about a player and pops their panel open. Each window owns a
 * kqPlayerTipsPanel: init binds its controls once, a refresh call fills them and popOpen then
 * starts the animation. create returns null when the layout has no panel, so a window it hands out
 * has one bound. The arena tips add hero cards drawn from a kept copy of the lineup; the fight
 * tips add a placement step that relies on the root and panel sizes init stored.
 */
#include "game/gamelogic/arena/kqPlayerTipsWnd.hpp"

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamelogic/widgets/cell/kqArenaHeroItem.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamecore/kqRecord.hpp"

using kqNodeKit::child;

// ---- the shared panel ---------------------------------------------------------------------------

bool kqPlayerTipsPanel::bind(engine::Node* root) {
    if (!root) return false;
    btnTouch = child<engine::ControlButton>(root, kTagTouch);
    panel = root->getChildByTag(kTagPanel);
    // Only the panel decides success. fill tests the name, level, power and VIP labels one by one,
    // so a layout may lack them.
    if (!panel) return false;
    frame = child<engine::Sprite>(panel, kTagFrame);
    head = child<engine::Sprite>(panel, kTagHead);
    name = child<engine::Label>(panel, kTagName);
    level = child<engine::Label>(panel, kTagLevel);
    power = child<engine::Label>(panel, kTagPower);
    engine::Node* badge = panel->getChildByTag(kTagVip);
    // The place has to be looked up inside the badge: its tag 1 is also the tag of the head frame
    // directly under the panel.
    if (engine::Node* place = badge ? badge->getChildByTag(kTagVipPlace) : nullptr) {
        // The atlas starts at '+', so '0' is five glyphs in: '+' is 43 and '0' is 48. The start
        // character, the glyph size and the picture have to change together.
        vip = engine::LabelAtlas::create("0", kVipFont, kVipGlyphWidth, kVipGlyphHeight, '+');
        if (vip) {
            vip->setScale(kVipScale);
            ui::replaceCtrl(place, vip.get());
        }
    }
    for (engine::Label* label : {name, level, power}) ui::setTTFStroke(label);
    return true;
}

void kqPlayerTipsPanel::fill(int headIconId, const std::string& playerName, int playerLevel, int vipLevel,
                             long long fightPower) {
    if (name) name->setString(playerName);
    if (level) level->setString(std::to_string(playerLevel));
    if (vip) vip->setString(std::to_string(vipLevel));
    if (power) power->setString(std::to_string(fightPower));
    kqUIEffect::refreshHeadFrameIcon(headIconId, frame, head);
}

void kqPlayerTipsPanel::popOpen() {
    if (!panel) return;
    // ScaleBy multiplies the current scale, so the start has to be fixed: 0.1 times 10 ends at 1.
    // An action still running from an earlier opening would multiply on top of this one, so it is
    // stopped first.
    panel->stopAllActions();
    panel->setScale(kPopScale);
    panel->runAction(engine::ScaleBy::create(kPopSeconds, 1 / kPopScale).get());
}

namespace {

int intOf(const nlohmann::ordered_json& o, const char* key) {
    // A missing key reads as 0, so a player without VipLevel shows level 0.
    auto it = o.find(key);
    return it != o.end() ? kqRecord::whole(*it) : 0;
}

// The fight power is read as a 64-bit number, since it may outgrow an int.
long long bigOf(const nlohmann::ordered_json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() ? kqRecord::whole<long long>(*it) : 0;
}

}  // namespace

// ---- the arena player tips ----------------------------------------------------------------------

engine::RefPtr<kqPlayerArenaTipsWnd> kqPlayerArenaTipsWnd::create() {
    auto wnd = engine::make<kqPlayerArenaTipsWnd>();
    wnd->initBase();
    // On failure the local reference is dropped and the caller gets null instead of a window
    // without its panel.
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqPlayerArenaTipsWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!m_controls.bind(root)) return false;
    // The placeholders carry tags 10 to 14. One that yields no card is skipped, so m_heroitems may
    // hold fewer than five and its index need not match the placeholder's.
    for (int i = 0; i < kCards; ++i)
        if (engine::RefPtr<kqArenaHeroItem> card =
                kqArenaHeroItem::createInPlace(m_controls.panel->getChildByTag(kTagCardFirst + i), kCardScale))
            m_heroitems.push_back(card);
    bindTouchTest(m_controls.btnTouch, m_controls.panel, nullptr);
    return true;
}

void kqPlayerArenaTipsWnd::refreshArenaInfo(const Json& answer) {
    // Stands in for an absent part, so the reads below give 0 and an empty name. It is static
    // because base and lineup are references. The contains tests come first, as operator[] on a
    // const object requires the key to exist.
    static const Json kEmpty = Json::object();
    const Json& base = answer.contains("ArenaBaseInfo") && answer["ArenaBaseInfo"].is_object() ? answer["ArenaBaseInfo"] : kEmpty;
    const Json& lineup =
        answer.contains("FormationHeroInfo") && answer["FormationHeroInfo"].is_object() ? answer["FormationHeroInfo"] : kEmpty;
    // A copy, so refresh can draw again after the answer is gone. Without a HeroList the previous
    // player's lineup is replaced by an empty one.
    m_formationList = lineup.contains("HeroList") && lineup["HeroList"].is_array() ? lineup["HeroList"] : Json::array();
    const std::string name = base.contains("RoleName") && base["RoleName"].is_string() ? base["RoleName"].get<std::string>() : "";
    m_controls.fill(intOf(base, "HeadIconId"), name, intOf(base, "Level"), intOf(base, "VipLevel"), bigOf(base, "FightValue"));
    refresh();
    m_controls.popOpen();
}

void kqPlayerArenaTipsWnd::refresh() { kqArenaHeroItem::showBattleHeroes(m_heroitems, m_formationList, kCardScale); }

// ---- the fight tips -----------------------------------------------------------------------------

engine::RefPtr<kqPlayerFightTipsWnd> kqPlayerFightTipsWnd::create() {
    auto wnd = engine::make<kqPlayerFightTipsWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqPlayerFightTipsWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!m_controls.bind(root)) return false;
    // Kept for refreshPos. Both pointers are valid here, because bind fails without a root or a
    // panel.
    m_rootSize = root->getContentSize();
    m_panelSize = m_controls.panel->getContentSize();
    bindTouchTest(m_controls.btnTouch, m_controls.panel, nullptr);
    return true;
}

void kqPlayerFightTipsWnd::refreshFightValueInfo(int headIconId, const std::string& name, int level, int vip,
                                                 long long power) {
    m_controls.fill(headIconId, name, level, vip, power);
    m_controls.popOpen();
}

// Pure arithmetic over its arguments. With a screen 1280 high, a root 640 high, no letterbox and a
// panel 300 by 200, a touch at y 600 becomes 300 and is taken as it is. With the anchor at x 500
// the panel goes to 500 + 150 + 150 = 800 on the right, or to 350 on the left.
engine::Vec2 kqPlayerFightTipsWnd::panelPosition(engine::Vec2 touch, engine::Vec2 anchor, bool right,
                                                 engine::Size screen, float letterboxY, engine::Size root,
                                                 engine::Size panel) {
    // Only the height is scaled: the panel's x comes from the anchor, already in layout space.
    const float ry = screen.height > 0 ? root.height / screen.height : 1;
    // The touch is scaled into layout height before the letterbox bar is taken off, so letterboxY
    // has to be in layout units. A screen height of 0 leaves the touch unscaled.
    const float y = touch.y * ry - letterboxY;
    float py = 0;
    // The panel grows upwards from y. If it would pass the top it is pushed down to end there:
    // root 640, panel 200 and y 500 give 440. If it is also taller than the space below the touch,
    // it sits at the bottom: panel 400 and y 300 give 0.
    if (y + panel.height <= root.height)
        py = y;
    else if (y - panel.height < 0)
        py = 0;
    else
        py = root.height - panel.height;
    const float px = right ? anchor.x + panel.width / 2 + kRightGap : anchor.x - panel.width / 2;
    return {px, py};
}

void kqPlayerFightTipsWnd::refreshPos(engine::Vec2 touch, engine::Vec2 anchor, bool right) {
    if (!m_controls.panel) return;
    // Without a layout object the letterbox counts as 0.
    const float letterbox = g_Layout ? static_cast<float>(g_Layout->fullScreenWndOffsetY()) : 0;
    m_controls.panel->setPosition(panelPosition(touch, anchor, right, kqUtil::getScreenSize(), letterbox, m_rootSize, m_panelSize));
}
