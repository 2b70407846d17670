/*
 * Runs the legion window and its tab pages: the roster with the legion's key figures, the
 * applications to join, and the log. The window owns the pages and passes on selection, redraws,
 * frame updates and the final free, while the pages read the shared data of the legion handler.
 * Taps send requests and change nothing on screen themselves; the answers come back as game
 * events, whose handlers redraw a page or hide the window. Each page registers its own events in
 * set-up, so doDestroy must call free on the pages as well as drop the window's own events.
 */
#include "game/gamelogic/legion/kqLegionWnd.hpp"

#include <cmath>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/Scrollbar.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqGameText.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamecore/legion/kqLegionTables.hpp"
#include "game/gamecore/social/kqNetMsgRank.hpp"
#include "game/gamecore/social/kqRankHandler.hpp"
#include "game/gamelogic/legion/kqLegionBattleLooks.hpp"
#include "game/gamelogic/legion/kqLegionHelper.hpp"
#include "game/gamelogic/legion/kqLegion_LegionInfo_Item.hpp"
#include "game/gamelogic/legion/kqNetMsgLegion.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqLegionOpeners.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;
namespace looks = kqLegionBattleLooks;

namespace {

constexpr int kStrOnline = 400442, kStrDismiss = 400514, kStrQuit = 400515, kStrDismissText = 400516,
              kStrDismissTitle = 400517, kStrQuitBefore = 400518, kStrQuitAfter = 400519, kStrQuitTitle = 400520,
              kStrDismissMessage = 600198;
constexpr float kDigitScale = 0.5f;
constexpr int kTabs = 3;

kqLegionHandler* wndLegionHandler() { return g_Self ? g_Self->kLegionHandler.get() : nullptr; }

// Gives a null value without a player or handler; code that needs real data tests is_object()
// first.
const Json& wndLegionData() {
    static const Json none;
    kqLegionHandler* h = wndLegionHandler();
    return h ? h->legionData() : none;
}

bool noticeSet(int notice) { return g_Self && g_Self->kNotifyHandler && g_Self->kNotifyHandler->getEvent(notice); }

double wndServerTime() { return g_Self && g_Self->kSeasonHandler ? g_Self->kSeasonHandler->getServerTime() : 0; }

// The touch priority for a page's list, taken from the window that owns the page. A null window or
// one of another class gives 0.
int priorityOf(kqTabWnd* wnd) {
    auto* legion = dynamic_cast<kqLegionWnd*>(wnd);
    return legion ? legion->listPriority() : 0;
}

}  // namespace

// ---- a member of the roster ------------------------------------------------------------------

bool kqLegion_MemberList_Item::create(engine::Node* row) {
    // False tells the list builder that no row node could be read, and it then stops making rows.
    if (!row) return false;
    setContentSize(row->getContentSize());
    addChild(row);
    m_name = child<engine::Label>(row, kTagName);
    m_levelLabel = child<engine::Label>(row, kTagLevel);
    m_vip = looks::digitsInPlace(child<engine::Label>(row, kTagVip), kDigitScale);
    m_contribution = looks::digitsInPlace(child<engine::Label>(row, kTagContribution), kDigitScale);
    m_office = child<engine::Sprite>(row, kTagOffice);
    m_headFrame = child<engine::Sprite>(row, kTagHeadFrame);
    m_head = child<engine::Sprite>(row, kTagHead);
    m_presence = child<engine::Label>(row, kTagPresence);
    m_btnTouch = child<engine::ControlButton>(row, kTagTouch);
    if (m_btnTouch) {
        // Touches are let through to the scroll view behind, so a drag that begins on a row can
        // still move the list.
        m_btnTouch->setSwallowsTouches(false);
        m_btnTouch->setMoveThreshold(MOVE_TEST_DELTA);
    }
    onClick(m_btnTouch, [this] {
        // Keeps the row alive during the call, in case something it sets off rebuilds the roster
        // and drops the row.
        engine::RefPtr<kqLegion_MemberList_Item> hold(this);
        showInfo();
    });
    return true;
}

long long kqLegion_MemberList_Item::playerId() const { return kqRecord::id(m_member, "PlayerId"); }

void kqLegion_MemberList_Item::refresh(const Json& member) {
    // Stored before the test and before playerId() is used below, which reads m_member. A record
    // that is no object leaves the labels as they were, and showInfo then does nothing.
    m_member = member;
    if (!member.is_object()) return;
    setText(m_name, looks::text(kqRecord::at(member, "RoleName")));
    setText(m_levelLabel, looks::text(kqRecord::at(member, "Level")));
    if (m_vip) m_vip->setString(looks::wholeNumber(kqRecord::number(member, "VipLevel")));
    if (m_contribution) m_contribution->setString(looks::wholeNumber(kqRecord::number(member, "Contribution")));
    const std::string badge = kqLegionHelper::getOfficePicPath(kqRecord::intNumber(member, "LegionOffice"));
    // With no badge path for the office, the picture set earlier stays.
    if (m_office && !badge.empty()) m_office->setTexture(badge);
    kqUIEffect::refreshHeadFrameIcon(kqRecord::intNumber(member, "HeadIconId"), m_headFrame, m_head);
    // The player's own row shows the online text whatever OnLineState says; the other rows take
    // their text from that field.
    const bool own = g_GameData && playerId() == kqRecord::id(kqRecord::at(*g_GameData, "BaseInfo"), "PlayerId");
    setText(m_presence, own ? getStringTable(kStrOnline) : kqLegionHelper::presenceText(kqRecord::at(member, "OnLineState")));
}

void kqLegion_MemberList_Item::showInfo() {
    if (!m_member.is_object()) return;
    // Only asks for the data. The member window is opened by kqLegionWnd::showMemberInfo when
    // Event_LegionMemberDetailInfo arrives.
    kqNetMsgRank::PlayerArenaInfo_Req(playerId(), kqNetMsgRank::ArenaInfoAsker::LegionMember);
}

// ---- the information page --------------------------------------------------------------------

void kqLegion_LegionInfo::init(engine::Node* layer, kqTabWnd* wnd) {
    // Kept for refreshRoster, which takes the list's touch priority from this window. Without a
    // layer the page stops at the next line, with no controls and no events registered.
    m_wnd = wnd;
    if (!layer) return;
    m_rank = child<engine::Label>(layer, kTagRank);
    m_emblem = kqLegion_LegionInfo_Item::create(layer->getChildByTag(kTagEmblem), 0);
    m_name = child<engine::Label>(layer, kTagName);
    m_members = child<engine::Label>(layer, kTagMembers);
    m_level = looks::digitsInPlace(child<engine::Label>(layer, kTagLevel), kDigitScale);
    m_exp = child<engine::Label>(layer, kTagExp);
    m_list = layer->getChildByTag(kTagList);
    m_barNode = layer->getChildByTag(kTagBar);
    m_btnQuit = child<engine::ControlButton>(layer, kTagQuit);
    m_tip = layer->getChildByTag(kTagTipNode);
    setShown(m_tip, false);
    if (auto* tip = child<engine::ControlButton>(layer, kTagTip)) {
        // The tip is shown only while the button is held. Release inside, release outside and
        // cancel are all handled, since missing one of them would leave the tip open.
        tip->addHandler(engine::eventMask(engine::ControlEvent::TouchDown),
                        [this](engine::Control*, engine::ControlEvent) { setShown(m_tip, true); });
        tip->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside) |
                            engine::eventMask(engine::ControlEvent::TouchUpOutside) |
                            engine::eventMask(engine::ControlEvent::TouchCancel),
                        [this](engine::Control*, engine::ControlEvent) { setShown(m_tip, false); });
    }
    onClick(m_btnQuit, [this] {
        // Decided at the tap and not when the page is built, so a change of office also changes
        // the action. refresh picks the button's title by the same test, and the two must stay in
        // step.
        if (kqLegionHelper::isShowDisLegionBtn())
            onDisLegion();
        else
            onQuit();
    });
    // Each of these events redraws the whole page. The same names are listed in free, and a name
    // added here has to be added there too.
    if (g_GameEventMgr)
        for (const char* name : {kqGameEvent::Event_LegionMemberList_Ack, kqGameEvent::Event_LegionMemberOfficeChange,
                                 kqGameEvent::Event_LegionMemberKickOut, kqGameEvent::Event_LegionContributeAck})
            g_GameEventMgr->registerEvent(this, [this] { refresh(); }, name);
}

// The handlers capture this page by plain pointer, so they must be removed before the page goes
// away.
void kqLegion_LegionInfo::free() {
    if (g_GameEventMgr)
        for (const char* name : {kqGameEvent::Event_LegionMemberList_Ack, kqGameEvent::Event_LegionMemberOfficeChange,
                                 kqGameEvent::Event_LegionMemberKickOut, kqGameEvent::Event_LegionContributeAck})
            g_GameEventMgr->unregisterEvent(this, name);
}

void kqLegion_LegionInfo::refresh() {
    // Set before the data is tested, so the level reads 1 while there is no legion data.
    if (m_level) m_level->setString("1");
    const Json& data = wndLegionData();
    if (!data.is_object()) return;
    const Json& info = kqRecord::at(data, "LegionInfo");
    setText(m_rank, looks::text(kqRecord::at(info, "LegionRank")));
    if (m_emblem) m_emblem->refresh(kqRecord::at(info, "LegionIconId"));
    setText(m_name, looks::text(kqRecord::at(info, "LegionName")));
    // Joined as present/maximum: 12 members of 30 give "12/30".
    setText(m_members, looks::text(kqRecord::at(info, "MemberCount")) + "/" + looks::text(kqRecord::at(info, "MaxMemberCount")));
    if (m_level) m_level->setString(looks::text(kqRecord::at(info, "LegionLvl")));
    setText(m_exp, looks::text(kqRecord::at(info, "LegionExp")));
    refreshRoster();
    kqUtil::setButtonTitle(m_btnQuit, getStringTable(kqLegionHelper::isShowDisLegionBtn() ? kStrDismiss : kStrQuit));
}

// Brings the rows in line with MemberList, row i showing member i. An unchanged count reuses the
// view and its rows; any other count builds both anew. A missing list counts as zero members.
void kqLegion_LegionInfo::refreshRoster() {
    const Json& members = kqRecord::at(wndLegionData(), "MemberList");
    const size_t count = members.is_array() ? members.size() : 0;
    // Refilling in place leaves the view and its scroll position alone. With 30 rows, a change of
    // office keeps 30 and ends here; a member kicked out gives 29 and goes on to the rebuild.
    if (m_view && m_rows.size() == count) {
        for (size_t i = 0; i < count; ++i) m_rows[i]->refresh(members[i]);
        return;
    }
    if (!m_list) return;
    // Rows are taken out of the old view before it is removed with cleanup, then dropped, as new
    // ones are made below.
    for (auto& row : m_rows)
        if (row->getParent()) row->removeFromParentAndCleanup(false);
    m_rows.clear();
    if (m_view) m_view->removeFromParentAndCleanup(true);
    m_view = nullptr;
    if (m_scrollBar) m_scrollBar->removeFromParentAndCleanup(true);
    m_scrollBar = nullptr;
    // A fresh helper belongs to each new view: it creates the view, takes the cells and sets the
    // touch priority.
    m_helper = kqTableViewHelper::create();
    const engine::Size area = m_list->getContentSize();
    // The content is as tall as all the rows together, while the second size is the area the list
    // has on the layer.
    m_view = m_helper->createTableView({area.width, kRowHeight * static_cast<float>(count)}, area, 1, m_helper.get());
    if (!m_view) return;
    m_view->setPosition({0, 0});
    m_list->addChild(m_view.get());
    // This second helper only reads row nodes from the layout and is released when the function
    // ends.
    auto factory = kqTableViewHelper::create();
    // On failure the view stays empty and m_rows holds nothing, so the next call with members
    // present misses the shortcut above and tries again.
    if (!factory->loadLayoutFile(kqLegion_MemberList_Item::kLayout)) return;
    for (size_t i = 0; i < count; ++i) {
        auto row = engine::make<kqLegion_MemberList_Item>();
        // A row that cannot be made ends the loop, yet the rows already added are still laid out.
        // As m_rows is then shorter than the list, the next call rebuilds.
        if (!row->create(factory->readLayoutNode().get())) break;
        row->refresh(members[i]);
        m_rows.push_back(row);
        m_helper->addCell(row.get());
    }
    m_helper->refreshTabelView();
    if (m_barNode) m_scrollBar = ui::createScrollBarView(m_view.get(), m_barNode, kBarLength);
    m_helper->setTouchPriority(priorityOf(m_wnd));
}

void kqLegion_LegionInfo::onFrame() {
    if (m_scrollBar) m_scrollBar->update();
}

// Nothing is sent before the confirmation callback runs. The callback captures nothing, so it
// stays valid even if the page is gone by then.
void kqLegion_LegionInfo::onDisLegion() {
    if (!g_MessageBox) return;
    g_MessageBox->showYesNo(getStringTable(kStrDismissTitle), getStringTable(kStrDismissText),
                            [] { kqNetMsgLegion::LegionDismiss_Req(getStringTable(kStrDismissMessage)); });
}

void kqLegion_LegionInfo::onQuit() {
    if (!g_MessageBox) return;
    const Json* base = kqTables::json<kqLegionBaseCfg>();
    // The waiting time is put between two halves of the text. Without the configuration table it
    // is empty and the halves meet directly.
    const std::string hours = base ? looks::text(kqRecord::at(*base, "quite_cd")) : std::string();
    g_MessageBox->showYesNo(getStringTable(kStrQuitTitle), getStringTable(kStrQuitBefore) + hours + getStringTable(kStrQuitAfter),
                            [] { kqNetMsgLegion::LegionQuit_Req("tt"); });
}

// ---- the applications ------------------------------------------------------------------------

namespace {

constexpr int kStrFreeJoin = 400513, kStrNotOpen = 400412, kStrNoApplications = 500190;

// An application, on a node of "legion_join_item" (110 high): name, level, the time since it
// came, agree and refuse.
class kqLegion_JoinApplyList_Item : public engine::Node {
public:
    static constexpr const char* kLayout = "legion_join_item";
    static constexpr int kTagName = 1, kTagLevel = 2, kTagTime = 3, kTagAgree = 4, kTagRefuse = 5, kTagTouch = 6;
    const char* kindName() const override { return "kqLegion_JoinApplyList_Item"; }
    // Takes over the layout node as its child and binds both buttons to decide, which differ only
    // in the flag they pass.
    bool create(engine::Node* row) {
        if (!row) return false;
        setContentSize(row->getContentSize());
        addChild(row);
        m_name = child<engine::Label>(row, kTagName);
        m_level = child<engine::Label>(row, kTagLevel);
        m_time = child<engine::Label>(row, kTagTime);
        if (auto* touch = child<engine::ControlButton>(row, kTagTouch)) {
            touch->setSwallowsTouches(false);
            touch->setMoveThreshold(MOVE_TEST_DELTA);
        }
        onClick(child<engine::ControlButton>(row, kTagAgree), [this] { decide(true); });
        onClick(child<engine::ControlButton>(row, kTagRefuse), [this] { decide(false); });
        return true;
    }
    void refresh(const Json& application) {
        // A copy, so agree and refuse still name the right player after the handler's list has
        // been replaced.
        m_application = application;
        if (!application.is_object()) return;
        setText(m_name, looks::text(kqRecord::at(application, "RoleName")));
        setText(m_level, looks::text(kqRecord::at(application, "Level")));
        // Turns a moment into a span: if the server time less TIME_DELT is 5000 and JoinPassTime
        // is 4400, getPassTime receives 600.
        setText(m_time, kqUtil::getPassTime(wndServerTime() - TIME_DELT - kqRecord::number(application, "JoinPassTime")));
    }

private:
    // Sends the answer for this player and leaves the row in place; the list is rebuilt when
    // Event_ProcessLegionJoin_Ack arrives.
    void decide(bool accept) {
        if (!m_application.is_object()) return;
        kqNetMsgLegion::ProcessLegionJoin_Req(kqRecord::id(m_application, "PlayerId"), accept);
    }
    Json m_application;
    engine::Label* m_name = nullptr;
    engine::Label* m_level = nullptr;
    engine::Label* m_time = nullptr;
};

// The applications page. It makes a new scroll view on every refresh but keeps its row objects for
// reuse, so m_rows can be longer than the list on screen.
class kqLegion_JoinApplyList : public kqLegionPage {
public:
    static constexpr int kTagList = 1, kTagCondition = 2, kTagBar = 3, kTagLimited = 4, kTagRecruit = 5, kTagRefuseAll = 6;
    static constexpr float kRowHeight = 110, kBarLength = 400;

    kqLegion_JoinApplyList(engine::Node* layer, kqTabWnd* wnd) : m_wnd(wnd) {
        // Without a layer no events are registered, and refresh later ends early because m_list
        // stays null.
        if (!layer) return;
        m_list = layer->getChildByTag(kTagList);
        m_condition = child<engine::Label>(layer, kTagCondition);
        m_barNode = layer->getChildByTag(kTagBar);
        onClick(child<engine::ControlButton>(layer, kTagLimited),
                [] { onWndStack([](kqWndStack& stack) { kqWnd::showLegionLimitedWnd(stack); }); });
        onClick(child<engine::ControlButton>(layer, kTagRecruit), [] { showToast(getStringTable(kStrNotOpen)); });
        onClick(child<engine::ControlButton>(layer, kTagRefuseAll), [this] { onRefuseAll(); });
        if (g_GameEventMgr) {
            // A change of the joining conditions redraws only the condition line; the other two
            // events change the applications and rebuild the list.
            g_GameEventMgr->registerEvent(this, [this] { refreshLimited(); }, kqGameEvent::Event_LegionLimited_Modify);
            for (const char* name : {kqGameEvent::Event_ProcessLegionJoin_Ack, kqGameEvent::Event_LegionJoinRequestPlayerList_Ack})
                g_GameEventMgr->registerEvent(this, [this] { refresh(); }, name);
        }
    }
    void free() override {
        // These must be the same three names as in the constructor, as the handlers hold a plain
        // pointer to this page.
        if (g_GameEventMgr)
            for (const char* name : {kqGameEvent::Event_LegionLimited_Modify, kqGameEvent::Event_ProcessLegionJoin_Ack,
                                     kqGameEvent::Event_LegionJoinRequestPlayerList_Ack})
                g_GameEventMgr->unregisterEvent(this, name);
    }
    void refreshLimited() {
        const Json& data = wndLegionData();
        if (!data.is_object()) return;
        const Json& info = kqRecord::at(data, "LegionInfo");
        const Json& confirm = kqRecord::at(info, "NeedConfirm");
        // The field is accepted as a number or as text, and zero in either form means that joining
        // needs no approval. Other values, a missing field included, go on to the level limit.
        if (confirm == Json(0) || confirm == Json("0")) {
            setText(m_condition, getStringTable(kStrFreeJoin));
            return;
        }
        const Json& level = kqRecord::at(info, "LimitedLevel");
        // A level that is no number is passed as an empty optional rather than as 0, leaving the
        // wording for that case to getLimitedLevel.
        setText(m_condition,
                kqLegionHelper::getLimitedLevel(level.is_number() ? std::optional<int>(kqRecord::whole(level)) : std::nullopt).first);
    }
    // Always refers to an array, an empty static one if need be, so callers may use size() and
    // empty() without a test.
    const Json& getJoinApplyList() const {
        static const Json none = Json::array();
        kqLegionHandler* h = wndLegionHandler();
        return h && h->joinList().is_array() ? h->joinList() : none;
    }
    void refresh() override {
        refreshLimited();
        if (!m_list) return;
        // The kept rows must leave the old view before it is removed with cleanup below. They are
        // detached without cleanup because they are added to the new view again.
        for (auto& row : m_rows)
            if (row->getParent()) row->removeFromParentAndCleanup(false);
        if (m_view) m_view->removeFromParentAndCleanup(true);
        m_view = nullptr;
        if (m_scrollBar) m_scrollBar->removeFromParentAndCleanup(true);
        m_scrollBar = nullptr;
        const Json& list = getJoinApplyList();
        m_helper = kqTableViewHelper::create();
        const engine::Size area = m_list->getContentSize();
        // With 5 applications the content is 110 * 5 = 550 high; an empty list gives a height of
        // 0.
        m_view = m_helper->createTableView({area.width, kRowHeight * static_cast<float>(list.size())}, area, 1, m_helper.get());
        if (!m_view) return;
        m_view->setPosition({0, 0});
        m_list->addChild(m_view.get());
        if (m_barNode) m_scrollBar = ui::createScrollBarView(m_view.get(), m_barNode, kBarLength);
        auto factory = kqTableViewHelper::create();
        // The layout is read only when rows are lacking. If that fails, the new view stays empty,
        // though the kept rows survive for the next refresh.
        if (m_rows.size() < list.size() && !factory->loadLayoutFile(kqLegion_JoinApplyList_Item::kLayout)) return;
        // Adds just the missing rows: with 3 kept and 5 applications, 2 are made. If the list
        // later shrinks to 2, only the first 2 are placed and the other 3 wait detached.
        while (m_rows.size() < list.size()) {
            auto row = engine::make<kqLegion_JoinApplyList_Item>();
            if (!row->create(factory->readLayoutNode().get())) return;
            m_rows.push_back(row);
        }
        for (size_t i = 0; i < list.size(); ++i) {
            m_rows[i]->refresh(list[i]);
            m_helper->addCell(m_rows[i].get());
        }
        m_helper->refreshTabelView();
        m_helper->setTouchPriority(priorityOf(m_wnd));
    }
    void onFrame() override {
        if (m_scrollBar) m_scrollBar->update();
    }
    void onRefuseAll() {
        // An empty list gets a message instead of a request.
        if (getJoinApplyList().empty()) {
            showToast(getStringTable(kStrNoApplications));
            return;
        }
        kqNetMsgLegion::LegionRefuseAll_Req();
    }

private:
    kqTabWnd* m_wnd = nullptr;
    engine::Node* m_list = nullptr;
    engine::Label* m_condition = nullptr;
    engine::Node* m_barNode = nullptr;
    // Rows made so far, used from the front; the references keep them alive while they are in no
    // view.
    std::vector<engine::RefPtr<kqLegion_JoinApplyList_Item>> m_rows;
    engine::RefPtr<kqTableViewHelper> m_helper;
    engine::RefPtr<engine::ScrollView> m_view;
    engine::RefPtr<Scrollbar> m_scrollBar;
};

}  // namespace

// The page class is local to this file, so the window gets it through this function and knows it
// only as a kqLegionPage.
engine::RefPtr<kqLegionPage> createLegionJoinApplyListPanel(engine::Node* layer, kqTabWnd* wnd) {
    return engine::make<kqLegion_JoinApplyList>(layer, wnd);
}

// ---- the window ------------------------------------------------------------------------------

engine::RefPtr<kqLegionWnd> kqLegionWnd::create() {
    auto wnd = engine::make<kqLegionWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

kqLegionWnd::~kqLegionWnd() { kqGameEventMgr::unregisterAllEvents(this); }

bool kqLegionWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    // Only a missing root makes creation fail. Missing buttons or layers are stored as null and
    // passed over further down.
    if (!root) return false;
    std::vector<engine::ControlButton*> buttons;
    std::vector<engine::Node*> layers;
    // Both lists get an entry for every tab, null or not, so that index tab - 1 stays right even
    // when a node is missing.
    for (int tab = 0; tab < kTabs; ++tab) {
        buttons.push_back(child<engine::ControlButton>(root, kTagTabButton + tab));
        layers.push_back(root->getChildByTag(kTagTabLayer + tab));
    }
    m_btnClose = child<engine::ControlButton>(root, kTagClose);
    for (int tab = 0; tab < kTabs; ++tab) {
        engine::ControlButton* button = buttons[tab];
        if (!button) continue;
        auto dot = engine::Sprite::create(NOTIFY_TAG_PATH);
        if (!dot) continue;
        const engine::Size size = button->getContentSize();
        // Placed 10 units in from the full width and height: on a button of 120 by 60 the dot
        // stands at (110, 50).
        dot->setPosition({size.width - 10, size.height - 10});
        button->addChild(dot.get(), 10);
        kqUIEffect::createNotifyTagScaleAction(dot.get());
        // Hidden until onFrameUpdate finds a notice for the tab.
        dot->setVisible(false);
        m_dots[tab] = dot;
    }
    auto info = engine::make<kqLegion_LegionInfo>();
    info->init(layers[ELegionTab::LegionInfo - 1], this);
    // The order matters: page(tab) reads index tab - 1, so each page must stand at its tab number
    // less one.
    m_pages[0] = info;
    m_pages[1] = createLegionJoinApplyListPanel(layers[ELegionTab::LegionJoinApply - 1], this);
    m_pages[2] = createLegionLogPanel(layers[ELegionTab::LegionLog - 1]);
    // True means that the page has not been drawn by a selection yet; doSelectTab clears the flag
    // when it draws the page.
    m_refreshTag = {true, true, true};
    // The layout's places are noted here, before refresh first moves the log button; read later,
    // they might already be the moved ones.
    if (buttons[1]) m_applyTabPos = buttons[1]->getPosition();
    if (buttons[2]) m_logTabPos = buttons[2]->getPosition();
    initTab(buttons, layers);
    onClick(m_btnClose, [this] {
        engine::RefPtr<kqLegionWnd> hold(this);
        hide();
    });
    useBackground(false, false);
    // Every showing starts on the information tab, whichever tab was open before.
    setShowCallback([this] { selectTab(ELegionTab::LegionInfo); });
    if (g_GameEventMgr) {
        g_GameEventMgr->registerEvent(this, [this] { showMemberInfo(); }, kqGameEvent::Event_LegionMemberDetailInfo);
        // Once the legion is dismissed or left, the window has nothing to show and hides itself.
        g_GameEventMgr->registerEvent(this, [this] { hide(); }, kqGameEvent::Event_LegionDismiss_Ack);
        g_GameEventMgr->registerEvent(this, [this] { hide(); }, kqGameEvent::Event_LegionQuit_Ack);
    }
    return true;
}

kqLegionPage* kqLegionWnd::page(int tab) const { return tab >= 1 && tab <= kTabs ? m_pages[tab - 1].get() : nullptr; }
kqLegion_LegionInfo* kqLegionWnd::infoPage() const { return dynamic_cast<kqLegion_LegionInfo*>(page(ELegionTab::LegionInfo)); }

engine::ControlButton* kqLegionWnd::tabButton(int tab) const {
    return tab >= 1 && tab <= static_cast<int>(m_tabButtons.size()) ? m_tabButtons[tab - 1].get() : nullptr;
}

engine::Sprite* kqLegionWnd::tabDot(int tab) const { return tab >= 1 && tab <= kTabs ? m_dots[tab - 1].get() : nullptr; }

engine::Node* kqLegionWnd::pageLayer(int tab) const {
    return tab >= 1 && tab <= static_cast<int>(m_tabLayers.size()) ? m_tabLayers[tab - 1].get() : nullptr;
}

// The close button's priority serves as the reference for the page lists; without that button it
// is 0.
int kqLegionWnd::listPriority() const { return m_btnClose ? m_btnClose->getTouchPriority() : 0; }

// Asks for fresh data first, then draws the page from what is at hand if this is its first
// selection. Later selections do not redraw; the page's own events and the window's refresh do
// that.
void kqLegionWnd::doSelectTab() {
    // Only those who may handle applications ask for the list, and they do so on every tab
    // selection.
    if (kqLegionHelper::isShowShenHeBtn()) kqNetMsgLegion::LegionJoinPlayerList_Req();
    if (noticeSet(ENoticeEvent::LegionBaseinfo)) kqNetMsgLegion::LegionInfo_Req();
    const int tab = currTab();
    if (tab >= 1 && tab <= kTabs && m_refreshTag[tab - 1]) {
        m_refreshTag[tab - 1] = false;
        if (auto* p = page(tab)) p->refresh();
    }
    // Must come after the test of this notice above, or the request would never be sent. Selecting
    // another tab leaves the notice set, so its dot remains.
    if (tab == ELegionTab::LegionInfo && g_Self && g_Self->kNotifyHandler)
        g_Self->kNotifyHandler->setEvent(ENoticeEvent::LegionBaseinfo, false);
}

void kqLegionWnd::refresh() {
    const bool officer = kqLegionHelper::isShowShenHeBtn();
    // Someone who may not handle applications does not see that tab, and the log button moves into
    // its place so that no gap is left. The reverse holds once the right is gained.
    setTabButtonVisible(ELegionTab::LegionJoinApply, officer);
    if (auto* log = tabButton(ELegionTab::LegionLog)) log->setPosition(officer ? m_logTabPos : m_applyTabPos);
    if (auto* p = page(currTab())) p->refresh();
}

void kqLegionWnd::onFrameUpdate(double) {
    // A hidden window does no work per frame, so its dots may be out of date until it is shown
    // again.
    if (!isShow()) return;
    if (auto* p = page(currTab())) p->onFrame();
    kqLegionHandler* h = wndLegionHandler();
    // The dot needs both the notice and at least one waiting application, so it goes out when the
    // list empties even if the notice is still set.
    setShown(tabDot(ELegionTab::LegionJoinApply), noticeSet(ENoticeEvent::LegionJoin) && h && h->applyListCount() > 0);
    setShown(tabDot(ELegionTab::LegionInfo), noticeSet(ENoticeEvent::LegionBaseinfo));
    // The log tab has a dot like the others, but it is kept hidden.
    setShown(tabDot(ELegionTab::LegionLog), false);
}

void kqLegionWnd::showMemberInfo() {
    const kqRankHandler* ranks = g_Self ? g_Self->kRankHandler.get() : nullptr;
    if (!ranks) return;
    // A local copy, which the lambda refers to by reference; the lambda may therefore not be kept
    // beyond this call.
    const Json info = ranks->arenaPlayerInfo();
    onWndStack([&info](kqWndStack& stack) { kqWnd::showLegionMemberInfoWnd(stack, info); });
}

// The pages go first, each removing its own handlers; the window then removes its three. The names
// must match those registered in init.
void kqLegionWnd::doDestroy() {
    for (auto& p : m_pages)
        if (p) p->free();
    if (g_GameEventMgr)
        for (const char* name : {kqGameEvent::Event_LegionMemberDetailInfo, kqGameEvent::Event_LegionDismiss_Ack,
                                 kqGameEvent::Event_LegionQuit_Ack})
            g_GameEventMgr->unregisterEvent(this, name);
}

namespace kqWnd {

void registerLegionMainWnds(kqWndTable& table) {
    table.add({{Legion, "kqLegionWnd", kqMadeBy<kqLegionWnd>, {.update = 40}}});
}

void showLegionWnd(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqLegionWnd>(Legion)) {
        engine::RefPtr<kqLegionWnd> keep(wnd);
        // Runs on every opening, so the tab layout follows the player's present office and the
        // open page is redrawn even if its first-draw flag is already cleared.
        keep->refresh();
    }
}

}  // namespace kqWnd
