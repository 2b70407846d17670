/*
 * Builds the popup from its layout and fills it from the SignDaysInfo record. create only binds
 * the controls; refreshSignInfo must be called to draw an award, and again whenever the record
 * changes, since nothing here listens for that. The window keeps no copy of the award.
 */
#include "game/gamelogic/activity/kqSignItemTipsWnd.hpp"

#include <cstddef>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqTextUtil.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/kqAwardHelper.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using kqNodeKit::child;
using kqNodeKit::setShown;
using kqNodeKit::setText;
using Json = nlohmann::ordered_json;

// initBase runs before init, which loads the layout into the window. A missing layout or panel
// gives null instead of a half-built window.
engine::RefPtr<kqSignItemTipsWnd> kqSignItemTipsWnd::create() {
    auto wnd = engine::make<kqSignItemTipsWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqSignItemTipsWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_panel = root->getChildByTag(kTagPanel);
    if (!m_panel) return false;
    if (engine::Label* title = child<engine::Label>(m_panel, kTagTitle)) {
        title->setString(getStringTable(kStrTitle));
        ui::setTTFStroke(title);
    }
    // Tags are unique only among siblings: 3 is the award below the panel but the hero fragment
    // mark below the award, so each lookup must start from the right parent.
    m_award = m_panel->getChildByTag(kTagAward);
    m_btnFrame = child<engine::ControlButton>(m_award, kTagFrame);
    m_icon = child<engine::Sprite>(m_award, kTagIcon);
    m_heroFrag = m_award ? m_award->getChildByTag(kTagHeroFrag) : nullptr;
    m_equipFrag = m_award ? m_award->getChildByTag(kTagEquipFrag) : nullptr;
    m_lbReceived = child<engine::Label>(m_panel, kTagReceived);
    m_lbVip = child<engine::Label>(m_panel, kTagVip);
    // The frame only shows the award; the tap goes to the full-screen button's test.
    if (m_btnFrame) m_btnFrame->setEnabled(false);
    bindTouchTest(child<engine::ControlButton>(root, kTagTouch), m_panel, nullptr);
    return true;
}

void kqSignItemTipsWnd::refreshSignInfo() {
    const Json& info = g_GameData ? kqRecord::at(*g_GameData, "SignDaysInfo") : kqRecord::none();
    const Json& list = kqRecord::at(info, "SignDaysAwardList");
    const int place = kqRecord::intNumber(info, "SignDayCount");
    // Turns the count, which starts at 1, into an index: 3 reads list[2]. A count of 0, before any
    // sign, would give index -1, so it yields no entry, as does a count past the end of the list.
    const Json* entry = list.is_array() && place >= 1 && static_cast<size_t>(place) <= list.size()
                            ? &list[static_cast<size_t>(place - 1)]
                            : nullptr;
    const Json& award = entry ? kqRecord::at(*entry, "AwardData") : kqRecord::none();
    setShown(m_award, award.is_object());
    // Leaving here also covers a null entry, which the last line of the method dereferences.
    if (!award.is_object()) {
        setText(m_lbReceived, "");
        setText(m_lbVip, "");
        return;
    }
    const int type = kqRecord::intNumber(award, "AwardType");
    const int id = kqRecord::intNumber(award, "AwardId");
    const double count = kqRecord::number(award, "AwardCount");
    // No count label is passed here; the count appears in the received line instead.
    kqAwardHelper::refreshAwardIcon(type, id, m_btnFrame, m_icon, nullptr, nullptr, nullptr, count, m_heroFrag, m_equipFrag);
    const bool fragment = type == EAwardType_HeroFrag || type == EAwardType_ItemFrag;
    // Joins the received text, the award's name, the fragment word for the two fragment types, and
    // the count. The cast drops decimals, so 5.0 reads " x5".
    setText(m_lbReceived, getStringTable(kStrReceived) + kqAwardHelper::getAwardIconName(type, id).second +
                              (fragment ? getStringTable(kStrFragment) : std::string()) + " x" +
                              std::to_string(static_cast<long long>(count)));
    // Vip and Rate belong to the day's entry, beside AwardData and not inside it. The text takes
    // the level first, then the rate.
    setText(m_lbVip, kqUtil::formatString(getStringTable(kStrVip),
                                          {kqRecord::intNumber(*entry, "Vip"), kqRecord::intNumber(*entry, "Rate")}));
}
