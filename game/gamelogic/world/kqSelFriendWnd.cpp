/*
 * Fills the friend picker from the server's offer and carries out the player's choice. The
 * window's refresh drops the friends whom the world handler reports as already lent and hands the
 * rest to the list, which builds one cell for each. A cell acts on its own copy of the friend's
 * record: choosing sends the formation request and hides the picker, while a tap asks for the
 * arena profile, whose answer returns to the window as an event. The bonus panel is separate and
 * is written anew from the common table at each press.
 */
#include "game/gamelogic/world/kqSelFriendWnd.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamecore/data/kqSharedTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/social/kqFriendHandler.hpp"
#include "game/gamecore/social/kqNetMsgRank.hpp"
#include "game/gamecore/social/kqRankHandler.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamelogic/arena/kqArenaWnds.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/world/kqNetMsgWorld.hpp"
#include "game/gamelogic/world/kqWorldLooks.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {
// The window's main node (1): the list's place (1), the close (31) and bonus (32) buttons, the
// bonus panel (33: its background 1 and template label 2) and the title (501). A cell: the
// friendship picture (1), the head frame (2) with its head (3), the level (4), the VIP plate
// (5) with its level (6), the fight value (7), the name (8), the choose button (9) and the
// button over the whole cell (10).
constexpr int kSfMain = 1, kSfList = 1, kSfClose = 31, kSfInfo = 32, kSfPanel = 33, kSfPanelBg = 1, kSfPanelLabel = 2, kSfTitle = 501;
constexpr int kScIntimacy = 1, kScFrame = 2, kScHead = 3, kScLevel = 4, kScVipPlate = 5, kScVip = 6, kScFight = 7, kScName = 8,
              kScSel = 9, kScDetail = 10;
constexpr int kSfStrHelps = 400718, kSfStrFight = 400719;
constexpr const char* kSfColour = "[color=0xFFF5AF]";

std::string sfWhole(double v) { return std::to_string(static_cast<long long>(v)); }

// A number printed whole when it is, else with at most 14 significant digits.
std::string sfNumber(double v) {
    if (v == static_cast<double>(static_cast<long long>(v))) return sfWhole(v);
    char text[32];
    // Fourteen digits hide the rounding of binary fractions: 0.07 * 100 is 7.000000000000001 as a
    // double, fails the whole-number test above, and still prints as "7".
    std::snprintf(text, sizeof text, "%.14g", v);
    return text;
}
}  // namespace

// --- a cell ----------------------------------------------------------------------------------------------

engine::RefPtr<kqSelFriendsListCell> kqSelFriendsListCell::create(engine::Node* node) {
    if (!node) return nullptr;
    auto cell = engine::make<kqSelFriendsListCell>();
    cell->setContentSize({kWidth, kHeight});
    cell->setAnchorPoint({0, 0});
    cell->addChild(node);
    cell->m_intimacy = child<engine::Sprite>(node, kScIntimacy);
    cell->m_headFrame = child<engine::Sprite>(node, kScFrame);
    cell->m_head = child<engine::Sprite>(node, kScHead);
    cell->m_level = child<engine::Label>(node, kScLevel);
    ui::setTTFStroke(cell->m_level);
    cell->m_vip = kqWorldDigitsInPlace(child<engine::Label>(node->getChildByTag(kScVipPlate), kScVip), 0.5f);
    cell->m_fight = kqWorldDigitsInPlace(child<engine::Label>(node, kScFight), 0.5f);
    cell->m_name = child<engine::Label>(node, kScName);
    cell->m_btnSel = child<engine::ControlButton>(node, kScSel);
    ui::setButtonStroke(cell->m_btnSel, engine::Color3B::white());
    // The click handlers keep a plain pointer: they live on buttons inside this cell, so a counted
    // reference here would make the cell keep itself alive.
    kqSelFriendsListCell* self = cell.get();
    onClick(cell->m_btnSel, [self] { self->onSel(); });
    cell->m_btnDetail = child<engine::ControlButton>(node, kScDetail);
    if (engine::ControlButton* b = cell->m_btnDetail) {
        // The list scrolls under a finger that slides.
        b->setZoomOnTouchDown(false);
        b->setSwallowsTouches(false);
        b->setMoveThreshold(MOVE_TEST_DELTA);
        onClick(b, [self] { self->onDetail(); });
    }
    return cell;
}

// Copies the entry because the two buttons read the player's id from it long after this call. The
// friendship level comes from the FriendsData part, everything else shown from PlayerInfo, and a
// name that is not a string shows as empty.
void kqSelFriendsListCell::refresh(const Json& entry) {
    m_friendsInfo = entry;
    const Json& player = kqRecord::at(entry, "PlayerInfo");
    kqFriendHandler::setIntimacyTexture(m_intimacy, kqUtil::wholeNumber<int>(kqRecord::number(kqRecord::at(entry, "FriendsData"), "Level")));
    kqUIEffect::refreshHeadFrameIcon(kqUtil::wholeNumber<int>(kqRecord::number(player, "HeadIconId")), m_headFrame, m_head);
    setText(m_level, sfWhole(kqRecord::number(player, "Level")));
    if (m_vip) m_vip->setString(sfWhole(kqRecord::number(player, "VipLevel")));
    if (m_fight) m_fight->setString(sfWhole(kqRecord::number(player, "FightValue")));
    const Json& name = kqRecord::at(player, "RoleName");
    setText(m_name, name.is_string() ? name.get<std::string>() : std::string());
}

void kqSelFriendsListCell::onSel() {
    // Hiding the picker can take this cell down with it while its own click handler is still
    // running; the extra reference keeps the cell until the method returns.
    engine::RefPtr<kqSelFriendsListCell> hold(this);
    // The city's node stays as the own city window set it.
    Json& request = msgTemplate("SetCityFriendsFormationReq");
    request["FormationType"] = EWorldFormationType::FormationType1;
    request["PlayerId"] = kqRecord::at(kqRecord::at(m_friendsInfo, "PlayerInfo"), "PlayerId");
    kqNetMsgWorld::SetCityFriendsFormation_Req(request);
    if (kqBaseWnd* picker = kqWndStack::runningWnd(kqWnd::Selfriend)) picker->hide();
}

// Only asks for the profile; the window's onArenaShowTipAck shows the record when the friend-info
// event arrives.
void kqSelFriendsListCell::onDetail() {
    const double id = kqRecord::number(kqRecord::at(m_friendsInfo, "PlayerInfo"), "PlayerId");
    kqNetMsgRank::PlayerArenaInfo_Req(static_cast<long long>(id), kqNetMsgRank::ArenaInfoAsker::WorldFriend);
}

// --- the list -----------------------------------------------------------------------------------------------

kqSelFriendsList::~kqSelFriendsList() { clear(); }

// Takes the cells and the view off the layer but leaves m_items filled, so refresh empties it
// itself. Setting m_list to null makes the next refresh build anew even when the count is
// unchanged.
void kqSelFriendsList::clear() {
    for (auto& item : m_items) item->removeFromParent();
    if (m_list) {
        m_list->clear();
        if (engine::ScrollView* view = m_list->getTableView()) view->removeFromParentAndCleanup(true);
    }
    m_list = nullptr;
}

void kqSelFriendsList::refreshList(std::vector<Json> friends, int touchPriority) {
    m_friends = std::move(friends);
    refresh(touchPriority);
}

// Rebuilds when the number of friends differs from the number of cells, else refills the cells in
// place: five friends replaced by five others keep all the nodes, while going from five to four
// builds four new cells. The touch priority takes effect only on a rebuild.
void kqSelFriendsList::refresh(int touchPriority) {
    // The cells and view stay while the count does.
    if (m_items.size() != m_friends.size() || !m_list) {
        clear();
        m_items.clear();
        if (!m_layer) return;
        const engine::Size area = m_layer->getContentSize();
        m_list = kqTableViewHelper::create();
        // The content is as tall as all the cells together, so four friends make 4 * 152 = 608,
        // beside the layer's own size for the view.
        engine::ScrollView* view =
            m_list->createTableView({area.width, kqSelFriendsListCell::kHeight * static_cast<float>(m_friends.size())}, area, 1, nullptr);
        if (!view) return;
        m_layer->addChild(view);
        for (size_t i = 0; i < m_friends.size(); ++i) {
            engine::RefPtr<engine::Node> node = engine::LayoutReader::create()->readNodeGraphFromFile(kqSelFriendsListCell::kLayout);
            engine::RefPtr<kqSelFriendsListCell> cell = kqSelFriendsListCell::create(node.get());
            // Stopping here leaves fewer cells than friends, say two for five; the counts then
            // differ, so the next refresh tries the whole build again.
            if (!cell) break;
            cell->refresh(m_friends[i]);
            m_list->addCell(cell.get());
            m_items.push_back(cell);
        }
        m_list->refreshTabelView();
        m_list->setTouchPriority(touchPriority);
    }
    for (size_t i = 0; i < m_items.size() && i < m_friends.size(); ++i) m_items[i]->refresh(m_friends[i]);
}

// --- the window -------------------------------------------------------------------------------------------

engine::RefPtr<kqSelFriendWnd> kqSelFriendWnd::create() {
    auto wnd = engine::make<kqSelFriendWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqSelFriendWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayoutName, m_reader);
    engine::Node* main = root ? root->getChildByTag(kSfMain) : nullptr;
    if (!main) return false;
    ui::setTTFStroke(child<engine::Label>(main, kSfTitle));
    m_friendsPnl = std::make_unique<kqSelFriendsList>(main->getChildByTag(kSfList));
    m_nodeInfo = main->getChildByTag(kSfPanel);
    m_infoBg = child<engine::Scale9Sprite>(m_nodeInfo, kSfPanelBg);
    m_infoTemplate = child<engine::Label>(m_nodeInfo, kSfPanelLabel);
    setShown(m_nodeInfo, false);
    m_btnInfo = child<engine::ControlButton>(main, kSfInfo);
    if (m_btnInfo) {
        m_btnInfo->addHandler(engine::eventMask(engine::ControlEvent::TouchDown),
                              [this](engine::Control*, engine::ControlEvent) { onTouchDown(); });
        m_btnInfo->addHandler(engine::eventMask(engine::ControlEvent::TouchEnd),
                              [this](engine::Control*, engine::ControlEvent) { onTouchEnd(); });
    }
    m_btnClose = child<engine::ControlButton>(main, kSfClose);
    onClick(m_btnClose, [this] { hide(); });
    useBackground(false, false);
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { onArenaShowTipAck(); }, kqGameEvent::Event_World_Friend_InfoAck);
    return true;
}

// The event callback holds this window by plain pointer, so it is unregistered before the window
// goes. Dropping the list then takes its cells and view off the layer.
void kqSelFriendWnd::doDestroy() {
    kqGameEventMgr::unregisterAllEvents(this);
    m_friendsPnl.reset();
}

// With 11, 12 and 13 offered and 12 already lent, the list gets 11 and 13 in that order. Without a
// world handler nobody is filtered out, and an offer that is not an array gives an empty list,
// which removes the cells shown before.
void kqSelFriendWnd::refresh(const Json& friendsList) {
    const kqWorldHandler* w = g_Self ? g_Self->kWorldHandler.get() : nullptr;
    const std::vector<double> lent = w ? w->getLimitFriend() : std::vector<double>{};
    std::vector<Json> kept;
    if (friendsList.is_array())
        for (const Json& entry : friendsList) {
            const double id = kqRecord::number(kqRecord::at(entry, "PlayerInfo"), "PlayerId");
            if (std::find(lent.begin(), lent.end(), id) == lent.end()) kept.push_back(entry);
        }
    if (m_friendsPnl) m_friendsPnl->refreshList(std::move(kept), m_btnClose ? m_btnClose->getTouchPriority() : 0);
}

void kqSelFriendWnd::onTouchDown() {
    const kqCommonCfg* common = kqTables::find<kqCommonCfg>();
    const Json* cfg = common ? common->json.get() : nullptr;
    const Json& levels = cfg ? kqRecord::at(kqRecord::at(*cfg, "friendsConfig"), "friendsLevel") : kqRecord::none();
    // The old lines go first, or each press would add another set over the last.
    for (auto& line : m_richTexts) line->removeFromParent();
    m_richTexts.clear();
    m_bonusTexts.clear();
    if (!m_nodeInfo || !m_infoTemplate) return;
    m_infoTemplate->setVisible(false);
    const engine::Size size = m_infoTemplate->getContentSize();
    const engine::Vec2 at = m_infoTemplate->getPosition();
    if (levels.is_array()) {
        float i = 0;
        for (const Json& level : levels) {
            const Json& desc = kqRecord::at(level, "desc");
            // The level's description and the fixed words are coloured, while the number and its
            // percent sign stay outside the tags and so take the line's white. A friendHelpAttr of
            // 0.15 reads as 15%.
            const std::string text = std::string(kSfColour) + (desc.is_string() ? desc.get<std::string>() : "") + "[/color]" + kSfColour +
                                     getStringTable(kSfStrHelps) + "[/color]" + sfNumber(kqRecord::number(level, "friendHelpAttr") * 100) +
                                     "%" + kSfColour + getStringTable(kSfStrFight) + "[/color]";
            engine::RefPtr<RichLabelTTF> line = RichLabelTTF::create(size.width + 50, 25, 22, "", engine::Color3B::white(), false);
            line->setRichString(text);
            line->setAnchorPoint({0, 0.5f});
            // Lines go down by 30 from the template's place: with the template at (200, 100) and
            // 100 by 20 in size, they stand at x 150 and y 90, 60, 30.
            line->setPosition({at.x - size.width / 2, at.y - size.height / 2 - 30 * i});
            m_nodeInfo->addChild(line.get());
            m_richTexts.push_back(line);
            m_bonusTexts.push_back(text);
            i += 1;
        }
    }
    if (m_infoBg) {
        // Ten units, plus the template's height and a gap of ten for each line: three lines with a
        // template 20 high make 10 + 3 * 30 = 100. The line step above is a fixed 30, so another
        // template height changes this but not the step.
        const float height = 10 + static_cast<float>(m_richTexts.size()) * (size.height + 10);
        m_infoBg->setPreferredSize({m_infoBg->getContentSize().width, height});
    }
    m_nodeInfo->setVisible(true);
}

void kqSelFriendWnd::onTouchEnd() {
    if (m_nodeInfo && m_nodeInfo->isVisible()) m_nodeInfo->setVisible(false);
}

void kqSelFriendWnd::onArenaShowTipAck() {
    if (!g_Self || !g_Self->kRankHandler) return;
    // The lambda refers to this local copy, so it has to run before the method returns.
    const Json record = g_Self->kRankHandler->arenaPlayerInfo();
    onWndStack([&record](kqWndStack& stack) { kqWnd::showArenaPlayerTips(stack, record); });
}
