/*
 * Binds the head panel's controls by name and rewrites their contents from g_GameData, g_Self and
 * the level table. init looks up the controls, builds the experience bar and the VIP number,
 * registers the events and ends in a first refresh, so the panel is filled before an event
 * arrives. Later events come back through the refresh methods, which skip a label or bar that is
 * null. The event handlers hold a plain `this`, so free has to run before the panel is destroyed.
 */
#include "game/gamebase/kqNumberUtil.hpp"
#include "game/gamelogic/city/kqMainWnd_Info.hpp"
#include "game/gamecore/city/kqCityTables.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/data/kqRoleTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqRoleWnds.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamecore/kqRecord.hpp"

namespace {

constexpr float kVipScale = 0.45f;
constexpr int kVipGlyphWidth = 31, kVipGlyphHeight = 47;

// Paired by index with the handlers array in init: a new event needs its handler at the same place
// there.
const char* const kEvents[] = {
    kqGameEvent::Event_Update_BaseInfo,      kqGameEvent::Event_Update_Wealth,       kqGameEvent::Event_Junling_Changed,
    kqGameEvent::Event_PlayerNameChange_Ack, kqGameEvent::Event_PlayerHeadChange_Ack, kqGameEvent::Event_BuildingUpdate,
};

// Gives 0 without game data, so the texts built from it then show zeros.
double baseNumber(const char* key) {
    if (!g_GameData) return 0;
    return kqRecord::number(kqRecord::probe(*g_GameData, "BaseInfo"), key, 0);
}

// The cast cuts the fraction towards zero: 1234.9 gives "1234". The value has to fit a long long.
std::string truncatedDigits(double v) { return std::to_string(static_cast<long long>(v)); }

}  // namespace

engine::RefPtr<kqMainWnd_Info> kqMainWnd_Info::createMainWndInfo(engine::Node* uiLayer) {
    auto info = engine::RefPtr<kqMainWnd_Info>(new kqMainWnd_Info());
    info->init(uiLayer);
    return info;
}

void kqMainWnd_Info::init(engine::Node* uiLayer) {
    m_mainLayer = uiLayer;
    m_headLayer = uiLayer ? uiLayer->getChildByName("headLayer") : nullptr;
    if (m_headLayer) {
        m_btnHeadMenu = dynamic_cast<engine::ControlButton*>(m_headLayer->getChildByName("btnHeadMenu"));
        m_name = dynamic_cast<engine::Label*>(m_headLayer->getChildByName("name"));
        m_level = dynamic_cast<engine::Label*>(m_headLayer->getChildByName("level"));
        m_lbExp = dynamic_cast<engine::Label*>(m_headLayer->getChildByName("lbExp"));
        m_spritexp = dynamic_cast<engine::Sprite*>(m_headLayer->getChildByName("spritexp"));
        m_headFrame = dynamic_cast<engine::Sprite*>(m_headLayer->getChildByName("headFrame"));
        m_headIcon = dynamic_cast<engine::Sprite*>(m_headLayer->getChildByName("headIcon"));
        for (engine::Label* l : {m_name, m_level, m_lbExp})
            if (l) ui::setTTFStroke(l, std::nullopt, std::nullopt, TITLE_STROKE_COLOR);
        if (m_spritexp)
            if (auto bar = engine::Sprite::create(kExpBar)) {
                // The midpoint at x 0 and a change rate in x alone make the bar grow from its left
                // edge to the right.
                m_exppre = engine::ProgressTimer::create(bar.get());
                m_exppre->setMidpoint({0, 0.5f});
                m_exppre->setBarChangeRate({1, 0});
                const engine::Size size = m_spritexp->getContentSize();
                m_exppre->setPosition({size.width / 2, size.height / 2});
                m_spritexp->addChild(m_exppre.get());
            }
        if (engine::Node* vipPlace = m_headLayer->getChildByName("lbVip")) {
            // The glyph strip starts at '+', so '0' is five cells in: with cells 31 wide, its
            // picture starts at x 155.
            m_vipLevel = engine::LabelAtlas::create("0", kVipFont, kVipGlyphWidth, kVipGlyphHeight, '+');
            if (m_vipLevel) {
                m_vipLevel->setScale(kVipScale);
                ui::replaceCtrl(vipPlace, m_vipLevel.get());
            }
        }
    }
    if (m_btnHeadMenu)
        m_btnHeadMenu->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                                [this](engine::Control*, engine::ControlEvent) { onMenu(); });
    if (g_GameEventMgr && m_mainLayer) {
        using Handler = void (kqMainWnd_Info::*)();
        const Handler handlers[] = {&kqMainWnd_Info::onBaseInfoRefresh, &kqMainWnd_Info::onWealthChanged,
                                    &kqMainWnd_Info::onWealthChanged,   &kqMainWnd_Info::onUpdateHeadName,
                                    &kqMainWnd_Info::onUpdateHeadPhoto, &kqMainWnd_Info::onBaseInfoRefresh};
        // The handler is captured by value because the handlers array ends with init, while the
        // registered calls come later.
        for (size_t i = 0; i < std::size(kEvents); ++i)
            g_GameEventMgr->registerEvent(m_mainLayer.get(), [this, h = handlers[i]] { (this->*h)(); }, kEvents[i]);
        m_registered = true;
    }
    onRefresh();
}

void kqMainWnd_Info::free() {
    // Events are taken off only if init registered them, and clearing the flag makes a second call
    // do nothing.
    if (!m_registered) return;
    m_registered = false;
    if (g_GameEventMgr)
        for (const char* e : kEvents) g_GameEventMgr->unregisterEvent(m_mainLayer.get(), e);
}

void kqMainWnd_Info::onRefresh() { onBaseInfoRefresh(); }

void kqMainWnd_Info::onBaseInfoRefresh() {
    onUpdateHeadName();
    if (m_level && g_Self) m_level->setString(std::to_string(g_Self->getLevel()));
    const double exp = baseNumber("Exp");
    // Stays 0 without the level table, which gives a text such as "50/0" and a full bar.
    double need = 0;
    if (kqTables::find<kqRoleLevelTable>())
        need = kqTables::get<kqRoleLevelTable>().getExpNeed(kqUtil::wholeNumber<int>(baseNumber("Level")));
    if (m_lbExp) m_lbExp->setString(truncatedDigits(exp) + "/" + truncatedDigits(need));
    // Rounding up lets the smallest progress show: 1 of 300 is 0.33 and becomes 1. Experience
    // above the need is capped, so 350 of 300 gives 117 and then 100. Testing need first avoids a
    // division by zero.
    if (m_exppre) m_exppre->setPercentage(need > 0 ? static_cast<float>(std::min(std::ceil(100 * exp / need), 100.0)) : 100.f);
    if (m_vipLevel) m_vipLevel->setString(truncatedDigits(baseNumber("VipLevel")));
    onUpdateHeadPhoto();
}

void kqMainWnd_Info::onUpdateHeadName() {
    if (m_name && g_Self) m_name->setString(g_Self->name());
}

void kqMainWnd_Info::onUpdateHeadPhoto() {
    kqUIEffect::refreshHeadFrameIcon(kqUtil::wholeNumber<int>(baseNumber("HeadIconId")), m_headFrame, m_headIcon);
}

void kqMainWnd_Info::onMenu() {
    if (!g_MainScene) return;
    // The counted reference keeps the scene alive until showRoleDetail returns, even if
    // g_MainScene changes during the call.
    engine::RefPtr<kqMainScene> scene = g_MainScene;
    kqWnd::showRoleDetail(*scene);
}

bool kqMainWnd_Info::isContained(float x, float y) const { return kqUtil::PointInCtrl(m_btnHeadMenu, x, y); }
