/*
 * Shows the trial types with their entry counts or open days and opens the difficulties of the one
 * touched. init binds four layout nodes once, and refresh then redraws them from the role's trial
 * handler and the trial table each time the window is shown or the back-to-selection event
 * arrives. A touch goes through onDetailTouch, which asks the handler again before it opens the
 * detail window and sets the handler's formation. doDestroy undoes the event registration and the
 * money panel that init set up.
 */
#include "game/gamelogic/campaign/kqHeroTrialWnd.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/campaign/kqCampaignTables.hpp"
#include "game/gamecore/campaign/kqHeroTrialHandler.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/campaign/kqCampaignLooks.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kHtTagButton = 1, kHtTagBadge = 2, kHtTagDays = 3;
constexpr int kHtStrOpenDays = 400620, kHtStrClosed = 400621;
constexpr float kHtDigitScale = 0.5f;

// Null until the own role exists, so callers must test it; refresh then treats every type as
// closed.
kqHeroTrialHandler* htTrials() { return g_Self ? g_Self->kHerotrialHandler.get() : nullptr; }

}  // namespace

// Types count from 1 and the table from 0, so type 3 reads entry 2. A missing table, one that is
// not an array, or a type outside 1 to the table's size gives nullptr. The pointer leads into the
// shared table and is not owned by the caller.
const Json* kqHeroTrialWnd::trialRecord(int type) {
    const Json* table = kqTables::json<kqHeroTrialCfg>();
    if (!table || !table->is_array() || type < 1 || type > static_cast<int>(table->size())) return nullptr;
    return &(*table)[static_cast<size_t>(type - 1)];
}

// ---- kqHeroTrial_TypeItem ---------------------------------------------------------------------

engine::RefPtr<kqHeroTrial_TypeItem> kqHeroTrial_TypeItem::create(engine::Node* layoutNode) {
    if (!layoutNode) return nullptr;
    auto item = engine::make<kqHeroTrial_TypeItem>();
    item->m_icon = child<engine::Sprite>(layoutNode, 1);
    item->m_button = child<engine::ControlButton>(layoutNode, 2);
    // The icon and button are plain pointers into the layout node, so the node is made a child
    // here to live as long as the item.
    item->addChild(layoutNode);
    return item;
}

// The type number picks the picture: type 2 loads image/herotrial/type2.png.
void kqHeroTrial_TypeItem::refresh(int type) {
    if (m_icon) m_icon->setTexture("image/herotrial/type" + std::to_string(type) + ".png");
}

// ---- kqHeroTrialWnd ---------------------------------------------------------------------------

engine::RefPtr<kqHeroTrialWnd> kqHeroTrialWnd::create() {
    auto wnd = engine::make<kqHeroTrialWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqHeroTrialWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    // The type is both the tag of the layout node and, less one, the place in m_trials, so the
    // tags must stay 1 to kTypes without gaps.
    for (int type = 1; type <= kTypes; ++type) {
        engine::Node* node = root->getChildByTag(type);
        Trial& t = m_trials[type - 1];
        t.button = child<engine::ControlButton>(node, kHtTagButton);
        t.badge = child<engine::Sprite>(node, kHtTagBadge);
        t.openDays = child<engine::Label>(node, kHtTagDays);
        // The digits are not part of the layout. They are made here and centred on the badge, at
        // half its width and height with a middle anchor, and hiding the badge hides them too.
        // Without a badge, entries stays null and refresh skips it.
        if (t.badge) {
            t.entries = engine::LabelAtlas::create("0", "font/rank_num.png", 31, 47, '+');
            if (t.entries) {
                t.entries->setScale(kHtDigitScale);
                t.entries->setAnchorPoint({0.5f, 0.5f});
                const engine::Size size = t.badge->getContentSize();
                t.entries->setPosition({size.width / 2, size.height / 2});
                t.badge->addChild(t.entries.get());
            }
        }
        onClick(t.button, [this, type] { onDetailTouch(type); });
    }
    m_moneyPanel = createMoneyPanel({EResIconType::Food, EResIconType::Gold, EResIconType::Tili, EResIconType::Diamond}, [this] {
        // Holds a reference while hide() runs, so the window cannot be destroyed in the middle of
        // its own callback.
        engine::RefPtr<kqHeroTrialWnd> hold(this);
        hide();
    });
    if (m_moneyPanel && m_moneyPanel->node()) addChild(m_moneyPanel->node().get(), 5);
    useBackground(false, false);
    setShowCallback([this] { refresh(); });
    // The registration is keyed by this window, so doDestroy must remove it with the same event
    // name or the manager would keep a callback into a dead window.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { refresh(); }, kqGameEvent::Event_BackTo_TrialSelWnd);
    return true;
}

// Days 1 to 6 become "T" and the number plus one, and 7 becomes "CN": {1, 3, 7} gives "T2,T4,CN".
// The words from the string table follow straight after the last day, and an empty list leaves
// those words alone.
std::string kqHeroTrialWnd::openDaysText(const std::vector<int>& days) {
    std::string text;
    for (int d : days) {
        if (!text.empty()) text += ",";
        text += d < 7 ? "T" + std::to_string(d + 1) : std::string("CN");
    }
    return text + getStringTable(kHtStrOpenDays);
}

// Redraws all the types, and can run at any time after init. The badge and the open-days label are
// shown in turn, never both. The days are written even for an open type, where their label is
// hidden. The count reads as left over maximum, so 2 left of 3 shows "2/3"; without a handler the
// old digits stay under a hidden badge.
void kqHeroTrialWnd::refresh() {
    kqHeroTrialHandler* h = htTrials();
    for (int type = 1; type <= kTypes; ++type) {
        Trial& t = m_trials[type - 1];
        const bool open = h && h->isCurHeroTrialOpen(type);
        if (t.button) {
            kqCampaignLooks::greyButton(t.button, !open);
            t.button->setEnabled(open);
        }
        setShown(t.badge, open);
        setShown(t.openDays, !open);
        std::vector<int> days;
        if (const Json* record = trialRecord(type))
            kqRecord::forEach(kqRecord::at(*record, "openDay"), [&](const Json& d) {
                if (d.is_number()) days.push_back(kqRecord::whole(d));
            });
        setText(t.openDays, openDaysText(days));
        if (t.entries && h)
            t.entries->setString(std::to_string(h->getLeftTrialNumByType(type)) + "/" + std::to_string(h->maxTrialNum()));
    }
}

void kqHeroTrialWnd::onDetailTouch(int type) {
    if (g_Audio) g_Audio->playSound(AudioDefine::UI_CLICK);
    kqHeroTrialHandler* h = htTrials();
    // The handler is asked again because the trial may have closed since the last refresh, while
    // its button was still enabled.
    if (!h || !h->isCurHeroTrialOpen(type)) {
        showToast(kHtStrClosed);
        return;
    }
    onWndStack([type](kqWndStack& stack) { kqWnd::showHeroTrialDetailWnd(stack, type); });
    h->setCurFormation(type);
}

// The panel is freed before its node leaves the window, and the pointer is then cleared, so a
// second call skips this part.
void kqHeroTrialWnd::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_BackTo_TrialSelWnd);
    if (m_moneyPanel) {
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParent();
        m_moneyPanel = nullptr;
    }
}

namespace kqWnd {

void registerHeroTrialWnds(kqWndTable& table) {
    table.add({
        {HeroTrial, "kqHeroTrialWnd", kqMadeBy<kqHeroTrialWnd>, {.fullScreen = true}},
    });
}

void showHeroTrialWnd(kqWndStack& stack) {
    // Shown again while it shows (the trials' answer after it opened without them): it shows
    // what came.
    if (auto* shown = stack.getWnd<kqHeroTrialWnd>(HeroTrial); shown && shown->isShow()) {
        // Holds the window for the length of the refresh, in case something in it drops the last
        // other reference.
        engine::RefPtr<kqHeroTrialWnd> keep(shown);
        keep->refresh();
        return;
    }
    stack.openWnd<kqHeroTrialWnd>(HeroTrial);
}

}  // namespace kqWnd
