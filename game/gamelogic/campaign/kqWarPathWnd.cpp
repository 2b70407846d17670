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

constexpr int kTagStrip = 1, kTagNormal = 2, kTagElite = 3, kTagHard = 4, kTagEliteLock = 5, kTagHardLock = 6,
              kTagModeNotify = 7, kTagDoubleNormal = 10, kTagDoubleElite = 11;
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
    static constexpr int normal[3] = {5, 10, 15}, hard[3] = {1, 4, 6};
    return mode == ELevelMode_Nightmare ? hard[k] : normal[k];
}

}  // namespace

// ---- kqWarPathItem --------------------------------------------------------------------------

engine::RefPtr<kqWarPathItem> kqWarPathItem::create(kqWarPathWnd* parentWnd, engine::Node* layoutNode, int forceId) {
    auto item = engine::make<kqWarPathItem>();
    item->forceId = forceId;
    item->parentWnd = parentWnd;
    item->setContentSize({kWidth, kHeight});
    if (!layoutNode) return item;
    item->addChild(layoutNode);
    item->btnCard = child<engine::ControlButton>(layoutNode, kTagCard);
    engine::Node* card = item->btnCard ? static_cast<engine::Node*>(item->btnCard) : layoutNode;
    item->picture = child<engine::Sprite>(card, kTagPicture);
    item->frame = child<engine::Sprite>(card, kTagFrame);
    item->perfect = child<engine::Sprite>(card, kTagPerfect);
    item->lock = child<engine::Sprite>(card, kTagLock);
    item->notify = child<engine::Sprite>(card, kTagCardNotify);
    item->loginLevel = child<engine::Label>(card, kTagLoginLevel);
    for (int k = 0; k < 3; ++k) item->stars[k] = child<engine::Sprite>(card, kTagCardStar1 + k);
    if (item->picture) item->picture->setTexture("image/warpath/forcelist/forcetag_" + std::to_string(forceId) + ".jpg");
    if (item->btnCard) {
        // The strip takes drags across the cards; a press that moved is no tap.
        item->btnCard->setSwallowsTouches(false);
        item->btnCard->setMoveThreshold(static_cast<float>(MOVE_TEST_DELTA));
        kqWarPathItem* self = item.get();
        onClick(item->btnCard, [self] { self->onTouch(); });
    }
    return item;
}

void kqWarPathItem::refresh(int mode) {
    levelMode = mode;
    const int held = forceStars(mode, forceId);
    setShown(perfect, held >= (mode == ELevelMode_Nightmare ? 6 : 15));
    const bool visible = visibleForce(mode, forceId);
    setShown(lock, !visible);
    const engine::Color3B tint = visible ? engine::Color3B(255, 255, 255) : engine::Color3B(180, 180, 180);
    greyButton(btnCard, !visible);
    if (picture) {
        picture->setGray(!visible);
        picture->setColor(tint);
    }
    if (frame) frame->setColor(tint);
    kqWarPathHandler* c = campaign();
    setShown(notify, c && c->hasAvailableForceAward(mode, forceId));
    const rvForceRecord* record = forceRecord(forceId);
    const int login = record && record->loginLevel ? static_cast<int>(*record->loginLevel) : 0;
    setText(loginLevel, "(" + std::to_string(login) + getStringTable(kStrLoginLevel));
    setShown(loginLevel, g_Self && g_Self->getLevel() < login);
    for (int k = 0; k < 3; ++k) {
        setShown(stars[k], visible);
        if (stars[k]) stars[k]->setGray(held < cardThreshold(mode, k));
    }
    if (frame) {
        setShown(frame, mode != ELevelMode_Normal);
        if (mode != ELevelMode_Normal) {
            const char* image = mode == ELevelMode_Elite ? "image/warpath/forcelist/eliteframe.png"
                                                         : "image/warpath/forcelist/hardframe.png";
            frame->setTexture(std::string(image));
        }
    }
}

void kqWarPathItem::onTouch() {
    if (forceId > MAX_OPEN_FORCE) {
        showToast(kStrCardNotOpen);
        return;
    }
    if (levelMode == ELevelMode_Elite && levelStar(ELevelMode_Normal, forceId, forceId * 10000 + 15) <= 0) {
        const rvForceRecord* record = forceRecord(forceId);
        showToast(getStringTable(kStrEliteBefore) + (record ? record->name : "") + getStringTable(kStrEliteAfter));
        return;
    }
    if (!visibleForce(levelMode, forceId)) {
        showToast(kStrCardHidden);
        return;
    }
    const int mode = levelMode, force = forceId;
    engine::RefPtr<kqWarPathWnd> hold(parentWnd);
    if (parentWnd) parentWnd->hide();
    onWndStack([mode, force](kqWndStack& stack) { kqWnd::showWarForce(stack, mode, force); });
}

// ---- kqWarPathWnd ---------------------------------------------------------------------------

engine::RefPtr<kqWarPathWnd> kqWarPathWnd::create() {
    auto wnd = engine::make<kqWarPathWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqWarPathWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    strip = child<engine::ScrollView>(root, kTagStrip);
    btnNormal = child<engine::ControlButton>(root, kTagNormal);
    btnElite = child<engine::ControlButton>(root, kTagElite);
    btnHard = child<engine::ControlButton>(root, kTagHard);
    spriteLock = root->getChildByTag(kTagEliteLock);
    spriteHardLock = root->getChildByTag(kTagHardLock);
    for (int mode : {ELevelMode_Normal, ELevelMode_Elite, ELevelMode_Nightmare})
        notifyTags[mode] = root->getChildByTag(kTagModeNotify + mode - 1);
    bgDouble[kWarPathNormal] = root->getChildByTag(kTagDoubleNormal);
    bgDouble[kWarPathElite] = root->getChildByTag(kTagDoubleElite);
    onClick(btnNormal, [this] { onNormal(); });
    onClick(btnElite, [this] { onElite(); });
    onClick(btnHard, [this] { onHard(); });
    useBackground(false, false);
    moneyPanel = createMoneyPanel({EResIconType::SaoDang, EResIconType::Tili, EResIconType::Nightmare, EResIconType::Diamond},
                                  [this] {
                                      engine::RefPtr<kqWarPathWnd> hold(this);
                                      hide();
                                  });
    if (moneyPanel && moneyPanel->node()) addChild(moneyPanel->node().get(), 5);
    // One card per force of the table, in force order, built once.
    if (const kqForceTable* table = kqTables::find<kqForceTable>()) {
        for (const auto& [forceId, record] : table->records) {
            auto node = engine::LayoutReader::create()->readNodeGraphFromFile(kqWarPathItem::kLayout);
            items.push_back(kqWarPathItem::create(this, node ? node.get() : nullptr, forceId));
        }
    }
    if (strip) {
        strip->setContentSize({kStep * static_cast<float>(items.size()), strip->getViewSize().height});
        float x = 0;
        for (auto& item : items) {
            item->setPosition({x, 0});
            strip->addChild(item.get());
            x += kStep;
        }
    }
    return true;
}

void kqWarPathWnd::refresh(int mode) {
    levelMode = -1;
    setMode(mode == ELevelMode_Elite || mode == ELevelMode_Nightmare ? mode : ELevelMode_Normal);
    // Opening nightmare while it is locked keeps no shown mode: normal is the list's default.
    if (levelMode < 0) setMode(ELevelMode_Normal);
    greyButton(btnElite, !eliteModeOpen());
    setShown(spriteLock, !eliteModeOpen());
    greyButton(btnHard, !hardModeOpen());
    setShown(spriteHardLock, !hardModeOpen());
    const kqSeasonHandler* season = g_Self ? g_Self->kSeasonHandler.get() : nullptr;
    for (auto [kind, badge] : bgDouble) setShown(badge, season && season->doActivityDrop(kind));
}

void kqWarPathWnd::setMode(int mode) {
    if (mode == levelMode) return;
    if (mode == ELevelMode_Elite && !eliteModeOpen()) {
        showToast(kStrEliteLocked);
        mode = ELevelMode_Normal;
        if (mode == levelMode) return;
    }
    if (mode == ELevelMode_Nightmare && !hardModeOpen()) {
        showToast(kStrHardLocked);
        return;
    }
    levelMode = mode;
    for (auto& item : items) item->refresh(mode);
    updateNotifyTag();
    if (btnNormal) btnNormal->setEnabled(mode != ELevelMode_Normal);
    if (btnElite) btnElite->setEnabled(mode != ELevelMode_Elite);
    if (btnHard) btnHard->setEnabled(mode != ELevelMode_Nightmare);
    // The newest visible force is the third card when enough forces are open.
    int visible = 0;
    while (visible < MAX_OPEN_FORCE && visibleForce(mode, visible + 1)) ++visible;
    const int left = visible - 3;
    if (strip && left >= 3 && left <= static_cast<int>(items.size()))
        strip->setContentOffset({-kStep * static_cast<float>(left), strip->getContentOffset().y});
}

void kqWarPathWnd::updateNotifyTag() {
    kqWarPathHandler* c = campaign();
    for (auto [mode, tag] : notifyTags) {
        bool waiting = false;
        for (const auto& item : items) waiting = waiting || (c && c->hasAvailableForceAward(mode, item->forceId));
        setShown(tag, waiting);
    }
}

void kqWarPathWnd::onFrameUpdate(double) {}

void kqWarPathWnd::doDestroy() {
    if (moneyPanel) {
        moneyPanel->free();
        if (moneyPanel->node()) moneyPanel->node()->removeFromParent();
        moneyPanel = nullptr;
    }
}

namespace kqWnd {

void registerWarPathWnds(kqWndTable& table) {
    table.add({
        {WarPath, "kqWarPathWnd", kqMadeBy<kqWarPathWnd>, {.update = 21, .fullScreen = true}},
    });
}

void showWarPath(kqWndStack& stack, int levelMode) {
    if (auto* wnd = stack.openWnd<kqWarPathWnd>(WarPath)) wnd->refresh(levelMode);
}

}  // namespace kqWnd
