/*
 * Fills the two informing pages from entries copied out of the activity data when a page is made.
 * create picks the entry, and refresh writes it to the layer's nodes; without an entry refresh
 * returns at once and leaves the layer as it stands. Because the layer's nodes serve other pages
 * too, refresh sets visibility and text each time instead of trusting what it finds. Only the
 * hero-reset page has an action, onGoto, run by its button.
 */
#include "game/gamelogic/activity/kqActivityCommInfo.hpp"

#include <string>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/activity/kqActivityCommWnds.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqGrowthOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using kqActivityComm::Json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {

// Entry n (from 1) of a list of the activity data, copied; none when there is no such entry.
std::optional<Json> entryOf(const char* record, const char* list, int n) {
    // Both bounds are tested before the cast to size_t, so n = 0 cannot wrap to a huge index. In a
    // list of three, n = 3 reads index 2, while 0 and 4 give none.
    const Json& l = kqRecord::at(kqActivityComm::record(record), list);
    if (!l.is_array() || n < 1 || n > static_cast<int>(l.size())) return std::nullopt;
    return l[static_cast<size_t>(n - 1)];
}

}  // namespace

// ---- kqActivityCommWnd_Comm ------------------------------------------------------------------

engine::RefPtr<kqActivityCommWnd_Comm> kqActivityCommWnd_Comm::create(engine::Node* layer, int tabIndex,
                                                                      int firstNoticeTabIndex) {
    auto page = engine::make<kqActivityCommWnd_Comm>();
    page->m_common.bind(layer);
    // With the first notice on tab 5, tab 5 takes entry 1 and tab 7 takes entry 3.
    page->m_notice = entryOf("NoticeActivityInfo", "NoticeActivityList", tabIndex + 1 - firstNoticeTabIndex);
    // Gives the layer a usable state before the first refresh; for a page without a notice it
    // stays the only state this page sets.
    setShown(page->m_common.consume, false);
    setShown(page->m_common.content, false);
    setShown(page->m_common.detail, true);
    return page;
}

void kqActivityCommWnd_Comm::refresh() {
    if (!m_notice) return;
    setText(m_common.time, kqActivityComm::periodText(*m_notice));
    // Emptied because the label is shared: the text of the page shown before would otherwise
    // remain.
    setText(m_common.desc, "");
    setText(m_common.detail, kqActivityComm::textOf(*m_notice, "Desc"));
    // The flags stand for content, detail, list frame, text frame and consumption panel, in that
    // order; only the detail label and its text frame are shown.
    m_common.take(false, true, false, true, false);
}

// ---- kqActivityCommWnd_Double ----------------------------------------------------------------

void kqActivityCommWnd_Double::bind(engine::Node* layer) {
    m_lbTime = child<engine::Label>(layer, kTagTime);
    m_lbDesc = child<engine::Label>(layer, kTagDesc);
    m_title = child<engine::Sprite>(layer, kTagTitle);
    m_btnGo = child<engine::ControlButton>(layer, kTagGo);
    m_double = layer ? layer->getChildByTag(kTagDouble) : nullptr;
    for (engine::Label* l : {m_lbTime, m_lbDesc})
        if (l) ui::setTTFStroke(l);
    // No priority is given, so the button keeps the touch priority it has. The click handler keeps
    // a plain pointer to the page and takes a reference only while onGoto runs.
    kqActivityComm::wireListButton(this, m_btnGo, std::nullopt, &kqActivityCommWnd_Double::onGoto);
}

engine::RefPtr<kqActivityCommWnd_Double> kqActivityCommWnd_Double::create(engine::Node* layer) {
    auto page = engine::make<kqActivityCommWnd_Double>();
    page->bind(layer);
    const Json& reset = kqActivityComm::record("HeroResetInfo");
    // m_index stays empty here, which is what makes heroReset() true. If the record is no table,
    // m_drop stays empty too, and both refresh and onGoto do nothing.
    if (kqRecord::isTable(reset)) page->m_drop = reset;
    return page;
}

engine::RefPtr<kqActivityCommWnd_Double> kqActivityCommWnd_Double::create(engine::Node* layer, int tabIndex,
                                                                          int firstDoubleTabIndex) {
    auto page = engine::make<kqActivityCommWnd_Double>();
    page->bind(layer);
    // Set even if the entry below is not found, so the page never passes for the hero-reset one.
    page->m_index = tabIndex;
    // With the first drop event on tab 3, tab 4 takes entry 2.
    page->m_drop = entryOf("DoubleDropInfo", "DoubleDropList", tabIndex - firstDoubleTabIndex + 1);
    return page;
}

void kqActivityCommWnd_Double::refresh() {
    if (!m_drop) return;
    setText(m_lbTime, kqActivityComm::periodText(*m_drop));
    setText(m_lbDesc, kqActivityComm::textOf(*m_drop, "Desc"));
    // The drop pages share one layer: the mode's parts are set at every refresh.
    setShown(m_btnGo, heroReset());
    setShown(m_double, !heroReset());
    std::string picture;
    if (heroReset()) {
        picture = kHeroResetPicture;
    } else {
        // The first entry of a known type decides the picture. The lambda cannot end the loop, so
        // it skips the entries after that one: a list of an unknown type, EPata and EForceElite
        // gives kTrainingPicture.
        kqRecord::forEach(kqRecord::at(*m_drop, "FubenList"), [&](const Json& entry) {
            if (!picture.empty()) return;
            switch (kqRecord::intNumber(entry, "FubenType")) {
                case EFuBenType::EForceNormal:
                case EFuBenType::EForceElite:
                case EFuBenType::EForceNightmare: picture = kCampaignPicture; break;
                case EFuBenType::EPata:
                case EFuBenType::EHeroTrial:
                case EFuBenType::EBgz: picture = kTrainingPicture; break;
                default: break;
            }
        });
    }
    // A drop of no known kind keeps the picture the layer shows.
    if (picture.empty()) return;
    // Recorded even when the layer has no title sprite to draw it.
    m_picture = picture;
    if (m_title) m_title->setTexture(picture);
}

void kqActivityCommWnd_Double::onGoto() {
    if (!m_drop || !heroReset()) return;
    // Without a player the level counts as 0.
    const int level = g_Self ? g_Self->getLevel() : 0;
    if (level < OPEN_HERORESET_LEVEL) {
        kqActivityComm::bubble(getStringTable(kStrLevelHead) + std::to_string(OPEN_HERORESET_LEVEL) +
                               getStringTable(kStrLevelTail));
        return;
    }
    // The activity window is hidden before the hero window opens. wireListButton holds a reference
    // to this page during the call, so the page outlives the hiding even if the window lets go of
    // it.
    onWndStack([](kqWndStack& stack) {
        if (kqBaseWnd* wnd = stack.getWnd(kqWnd::ActivityComm)) wnd->hide();
        kqWnd::showHeroBack(stack);
    });
}
