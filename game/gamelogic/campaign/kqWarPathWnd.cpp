/*
 * Draws the campaign's force cards and switches them between the three level modes. Opening the
 * list clears the shown mode and then goes through setMode, which checks that the mode is open,
 * has each card redraw itself, updates the red dots and buttons, and may move the strip. A card
 * remembers the mode it was last drawn in, and a tap checks entry against that mode before the
 * list is hidden and the force's map opened. The cards are built once in init; the window owns
 * them, and they point back to it without a counted reference.
 */
#include "game/gamelogic/campaign/kqWarPathWnd.hpp"

#include <string>

#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/data/kqForceTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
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
using namespace ELevelMode;
using namespace kqCampaignLooks;

namespace {

// kTagModeNotify is the first of a run of three: init adds the mode less one, so modes 1, 2 and 3
// find their dots at 7, 8 and 9.
constexpr int kTagStrip = 1, kTagNormal = 2, kTagElite = 3, kTagHard = 4, kTagEliteLock = 5, kTagHardLock = 6,
              kTagModeNotify = 7, kTagDoubleNormal = 10, kTagDoubleElite = 11;
// These are looked up under a card's own layout, so they may repeat the window's numbers above.
// The stars follow on from kTagCardStar1: 8, 9, 10.
constexpr int kTagCard = 1, kTagPicture = 2, kTagFrame = 3, kTagPerfect = 4, kTagLock = 5, kTagCardNotify = 6,
              kTagLoginLevel = 7, kTagCardStar1 = 8;
// Play modes of the double-drop offers (EFuBenType).
constexpr int kWarPathNormal = 1, kWarPathElite = 2;
constexpr int kStrEliteLocked = 400263, kStrHardLocked = 400650, kStrCardNotOpen = 400412, kStrCardHidden = 400438,
              kStrLoginLevel = 400612, kStrEliteBefore = 400637, kStrEliteAfter = 400648;

// Elite opens with a star on normal 20015, nightmare with one on elite 30015.
bool eliteModeOpen() { return levelStar(ELevelMode_Normal, 2, 20015) > 0; }
bool hardModeOpen() { return levelStar(ELevelMode_Elite, 3, 30015) > 0; }

// The star thresholds of a force: 5, 10, 15; 1, 4, 6 in nightmare mode.
int cardThreshold(int mode, int k) {
    // k is the star's place, 0 to 2, and is not range-checked. Four stars held in nightmare mode
    // reach the first two thresholds but not the third, 6; the same four in normal or elite mode
    // reach none.
    static constexpr int normal[3] = {5, 10, 15}, hard[3] = {1, 4, 6};
    return mode == ELevelMode_Nightmare ? hard[k] : normal[k];
}

}  // namespace

// ---- kqWarPathItem --------------------------------------------------------------------------

engine::RefPtr<kqWarPathItem> kqWarPathItem::create(kqWarPathWnd* parentWnd, engine::Node* layoutNode, int forceId) {
    // Without a layout the item still comes back with its size and force but with null parts, so
    // its place on the strip is kept.
    auto item = engine::make<kqWarPathItem>();
    item->m_forceId = forceId;
    item->m_parentWnd = parentWnd;
    item->setContentSize({kWidth, kHeight});
    if (!layoutNode) return item;
    // The item takes the layout as its child, which keeps the raw part pointers below valid for as
    // long as the item holds it.
    item->addChild(layoutNode);
    item->m_btnCard = child<engine::ControlButton>(layoutNode, kTagCard);
    // When no card button is found, the parts are looked for directly under the layout's root.
    engine::Node* card = item->m_btnCard ? static_cast<engine::Node*>(item->m_btnCard) : layoutNode;
    item->m_picture = child<engine::Sprite>(card, kTagPicture);
    item->m_frame = child<engine::Sprite>(card, kTagFrame);
    item->m_perfect = child<engine::Sprite>(card, kTagPerfect);
    item->m_lock = child<engine::Sprite>(card, kTagLock);
    item->m_notify = child<engine::Sprite>(card, kTagCardNotify);
    item->m_loginLevel = child<engine::Label>(card, kTagLoginLevel);
    for (int k = 0; k < 3; ++k) item->m_stars[k] = child<engine::Sprite>(card, kTagCardStar1 + k);
    // The force of a card never changes, so its picture is set once here: force 2 uses
    // forcetag_2.jpg.
    if (item->m_picture) item->m_picture->setTexture("image/warpath/forcelist/forcetag_" + std::to_string(forceId) + ".jpg");
    if (item->m_btnCard) {
        // The strip takes drags across the cards; a press that moved is no tap.
        item->m_btnCard->setSwallowsTouches(false);
        item->m_btnCard->setMoveThreshold(static_cast<float>(MOVE_TEST_DELTA));
        // A plain pointer on purpose: the item owns the button that keeps this callback, and a
        // counted reference would form a cycle that never frees the item.
        kqWarPathItem* self = item.get();
        onClick(item->m_btnCard, [self] { self->onTouch(); });
    }
    return item;
}

void kqWarPathItem::refresh(int mode) {
    // Kept for onTouch, which must judge the tap by the mode the card is showing.
    m_levelMode = mode;
    const int held = forceStars(mode, m_forceId);
    // 6 and 15 equal the last entries of cardThreshold, so the mark appears at the same count that
    // lights the third star. If those thresholds change, this line must change with them.
    setShown(m_perfect, held >= (mode == ELevelMode_Nightmare ? 6 : 15));
    const bool visible = visibleForce(mode, m_forceId);
    setShown(m_lock, !visible);
    const engine::Color3B tint = visible ? engine::Color3B(255, 255, 255) : engine::Color3B(180, 180, 180);
    greyButton(m_btnCard, !visible);
    if (m_picture) {
        m_picture->setGray(!visible);
        m_picture->setColor(tint);
    }
    if (m_frame) m_frame->setColor(tint);
    kqWarPathHandler* c = campaign();
    setShown(m_notify, c && c->hasAvailableForceAward(mode, m_forceId));
    const rvForceRecord* record = forceRecord(m_forceId);
    // A missing record or level counts as 0. No player level of 0 or more is below that, so the
    // label stays hidden.
    const int login = record && record->loginLevel ? static_cast<int>(*record->loginLevel) : 0;
    setText(m_loginLevel, "(" + std::to_string(login) + getStringTable(kStrLoginLevel));
    setShown(m_loginLevel, g_Self && g_Self->getLevel() < login);
    for (int k = 0; k < 3; ++k) {
        setShown(m_stars[k], visible);
        // Held stars light from the left: 12 in normal mode pass 5 and 10, so only the third star
        // is grey.
        if (m_stars[k]) m_stars[k]->setGray(held < cardThreshold(mode, k));
    }
    if (m_frame) {
        // Normal mode has no frame. The texture is chosen again on each switch to another mode,
        // since the one left on the sprite may belong to the mode shown before.
        setShown(m_frame, mode != ELevelMode_Normal);
        if (mode != ELevelMode_Normal) {
            const char* image = mode == ELevelMode_Elite ? "image/warpath/forcelist/eliteframe.png"
                                                         : "image/warpath/forcelist/hardframe.png";
            m_frame->setTexture(std::string(image));
        }
    }
}

// The order of the checks decides which message appears: a force beyond the open ones comes first,
// then an elite force without its normal star, then a hidden force.
void kqWarPathItem::onTouch() {
    if (m_forceId > MAX_OPEN_FORCE) {
        showToast(kStrCardNotOpen);
        return;
    }
    // The stage id is the force times 10000 plus 15, so force 2 gives 20015, the same stage that
    // opens elite mode as a whole. Later forces each need their own.
    if (m_levelMode == ELevelMode_Elite && levelStar(ELevelMode_Normal, m_forceId, m_forceId * 10000 + 15) <= 0) {
        const rvForceRecord* record = forceRecord(m_forceId);
        showToast(getStringTable(kStrEliteBefore) + (record ? record->name : "") + getStringTable(kStrEliteAfter));
        return;
    }
    if (!visibleForce(m_levelMode, m_forceId)) {
        showToast(kStrCardHidden);
        return;
    }
    const int mode = m_levelMode, force = m_forceId;
    // This reference keeps the window, and through it this card, alive until onTouch returns, even
    // if hide() lets the window go. Mode and force are copied first so the opener needs nothing
    // from the card.
    engine::RefPtr<kqWarPathWnd> hold(m_parentWnd);
    if (m_parentWnd) m_parentWnd->hide();
    onWndStack([mode, force](kqWndStack& stack) { kqWnd::showWarForce(stack, mode, force); });
}

// ---- kqWarPathWnd ---------------------------------------------------------------------------

engine::RefPtr<kqWarPathWnd> kqWarPathWnd::create() {
    auto wnd = engine::make<kqWarPathWnd>();
    wnd->initBase();
    // A window whose layout did not load is not handed out; the caller gets null.
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqWarPathWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_strip = child<engine::ScrollView>(root, kTagStrip);
    m_btnNormal = child<engine::ControlButton>(root, kTagNormal);
    m_btnElite = child<engine::ControlButton>(root, kTagElite);
    m_btnHard = child<engine::ControlButton>(root, kTagHard);
    m_spriteLock = root->getChildByTag(kTagEliteLock);
    m_spriteHardLock = root->getChildByTag(kTagHardLock);
    for (int mode : {ELevelMode_Normal, ELevelMode_Elite, ELevelMode_Nightmare})
        m_notifyTags[mode] = root->getChildByTag(kTagModeNotify + mode - 1);
    m_bgDouble[kWarPathNormal] = root->getChildByTag(kTagDoubleNormal);
    m_bgDouble[kWarPathElite] = root->getChildByTag(kTagDoubleElite);
    onClick(m_btnNormal, [this] { onNormal(); });
    onClick(m_btnElite, [this] { onElite(); });
    onClick(m_btnHard, [this] { onHard(); });
    useBackground(false, false);
    m_moneyPanel = createMoneyPanel({EResIconType::SaoDang, EResIconType::Tili, EResIconType::Nightmare, EResIconType::Diamond},
                                  [this] {
                                      // The callback belongs to a panel the window owns, so the
                                      // window must stay alive until hide() has returned.
                                      engine::RefPtr<kqWarPathWnd> hold(this);
                                      hide();
                                  });
    if (m_moneyPanel && m_moneyPanel->node()) addChild(m_moneyPanel->node().get(), 5);
    // In the bottom corner, below the strip: at its usual height it would stand over the first
    // card, its picture and its perfect-clear mark.
    addBtnChat(this, engine::Vec2{0, 10});
    // One card per force of the table, in force order, built once.
    if (const kqForceTable* table = kqTables::find<kqForceTable>()) {
        for (const auto& [forceId, record] : table->records) {
            auto node = engine::LayoutReader::create()->readNodeGraphFromFile(kqWarPathItem::kLayout);
            m_items.push_back(kqWarPathItem::create(this, node ? node.get() : nullptr, forceId));
        }
    }
    if (m_strip) {
        // The content is as wide as all cards side by side, 2100 for ten, and as high as the view,
        // so there is nothing to scroll vertically.
        m_strip->setContentSize({kStep * static_cast<float>(m_items.size()), m_strip->getViewSize().height});
        float x = 0;
        // The cards ride in the strip's content, which its offset and drags move.
        for (auto& item : m_items) {
            // The step equals the card width, so cards stand at 0, 210, 420 and so on without
            // gaps.
            item->setPosition({x, 0});
            m_strip->getContainer()->addChild(item.get());
            x += kStep;
        }
    }
    return true;
}

void kqWarPathWnd::refresh(int mode) {
    m_levelMode = -1;
    setMode(mode == ELevelMode_Elite || mode == ELevelMode_Nightmare ? mode : ELevelMode_Normal);
    // Opening nightmare while it is locked keeps no shown mode: normal is the list's default.
    if (m_levelMode < 0) setMode(ELevelMode_Normal);
    // The locks are redrawn here and not in setMode, after the mode switch has set which buttons
    // are enabled. setMode still tests the stars itself on each press.
    greyButton(m_btnElite, !eliteModeOpen());
    setShown(m_spriteLock, !eliteModeOpen());
    greyButton(m_btnHard, !hardModeOpen());
    setShown(m_spriteHardLock, !hardModeOpen());
    const kqSeasonHandler* season = g_Self ? g_Self->kSeasonHandler.get() : nullptr;
    for (auto [kind, badge] : m_bgDouble) setShown(badge, season && season->doActivityDrop(kind));
}

void kqWarPathWnd::setMode(int mode) {
    if (mode == m_levelMode) return;
    // A locked elite mode falls back to normal, even from nightmare, while a locked nightmare mode
    // leaves the shown mode alone. The second comparison stops a redraw when normal is already
    // shown.
    if (mode == ELevelMode_Elite && !eliteModeOpen()) {
        showToast(kStrEliteLocked);
        mode = ELevelMode_Normal;
        if (mode == m_levelMode) return;
    }
    if (mode == ELevelMode_Nightmare && !hardModeOpen()) {
        showToast(kStrHardLocked);
        return;
    }
    m_levelMode = mode;
    for (auto& item : m_items) item->refresh(mode);
    updateNotifyTag();
    // The button of the shown mode is disabled and the other two are enabled.
    if (m_btnNormal) m_btnNormal->setEnabled(mode != ELevelMode_Normal);
    if (m_btnElite) m_btnElite->setEnabled(mode != ELevelMode_Elite);
    if (m_btnHard) m_btnHard->setEnabled(mode != ELevelMode_Nightmare);
    // The newest visible force is the third card when enough forces are open.
    int visible = 0;
    while (visible < MAX_OPEN_FORCE && visibleForce(mode, visible + 1)) ++visible;
    // The count stops at the first hidden force. With 8 visible, left is 5 and the offset -1050,
    // so five cards are scrolled past and the eighth stands third. With fewer than 6 visible, left
    // is below 3 and the strip stays where it was.
    const int left = visible - 3;
    if (m_strip && left >= 3 && left <= static_cast<int>(m_items.size()))
        m_strip->setContentOffset({-kStep * static_cast<float>(left), m_strip->getContentOffset().y});
}

void kqWarPathWnd::updateNotifyTag() {
    kqWarPathHandler* c = campaign();
    // All the modes are searched, not just the shown one, so a dot can point to an award waiting
    // in another mode. The search stops asking after the first award found.
    for (auto [mode, tag] : m_notifyTags) {
        bool waiting = false;
        for (const auto& item : m_items) waiting = waiting || (c && c->hasAvailableForceAward(mode, item->forceId()));
        setShown(tag, waiting);
    }
}

engine::Node* kqWarPathWnd::notifyTag(int mode) const {
    // A lookup with find adds no entry for an unknown mode, which indexing the map would do.
    auto it = m_notifyTags.find(mode);
    return it == m_notifyTags.end() ? nullptr : it->second;
}

engine::Node* kqWarPathWnd::doubleBadge(int playMode) const {
    auto it = m_bgDouble.find(playMode);
    return it == m_bgDouble.end() ? nullptr : it->second;
}

void kqWarPathWnd::onFrameUpdate(double) {
    if (isShow()) updateChatNotify();
}

void kqWarPathWnd::doDestroy() {
    // The panel is freed before its node is detached, and clearing the pointer makes a second call
    // do nothing.
    if (m_moneyPanel) {
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParent();
        m_moneyPanel = nullptr;
    }
}

namespace kqWnd {

void registerWarPathWnds(kqWndTable& table) {
    table.add({
        {WarPath, "kqWarPathWnd", kqMadeBy<kqWarPathWnd>, {.update = 21, .fullScreen = true}},
    });
}

void showWarPath(kqWndStack& stack, int levelMode) {
    // The window is kept between openings, so each opening must refresh it to pick up new stars
    // and the requested mode.
    if (auto* wnd = stack.openWnd<kqWarPathWnd>(WarPath)) wnd->refresh(levelMode);
}

}  // namespace kqWnd
