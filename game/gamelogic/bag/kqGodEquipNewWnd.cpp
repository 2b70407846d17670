/*
 * Presents one god equipment on a card with a sound, and runs a caller's function once the card is
 * hidden. refreshGodEquip fills the card and keeps the function. The confirm button only asks for
 * the hide; doHide, registered in init as the hide callback, hands control back to the caller.
 */
#include "game/gamelogic/bag/kqGodEquipNewWnd.hpp"

#include <utility>

#include "engine/ControlButton.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/data/kqGodEquipTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/bag/kqGodEquipLooks.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using namespace kqNodeKit;

engine::RefPtr<kqGodEquipNewWnd> kqGodEquipNewWnd::create() {
    auto wnd = engine::make<kqGodEquipNewWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqGodEquipNewWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* panel = root->getChildByTag(kTagPanel);
    m_icon = child<engine::Sprite>(panel, kTagIcon);
    m_lbName = child<engine::Label>(panel, kTagName);
    ui::setTTFStroke(m_lbName);
    m_type = child<engine::Sprite>(panel, kTagType);
    m_lbDesc = child<engine::Label>(panel, kTagDesc);
    setText(child<engine::Label>(panel, kTagTitle), getStringTable(kStrTitle));
    m_btnConfirm = child<engine::ControlButton>(panel, kTagConfirm);
    if (m_btnConfirm) kqUtil::setButtonTitle(m_btnConfirm, getStringTable(kStrConfirm));
    onClick(m_btnConfirm, [this] {
        engine::RefPtr<kqGodEquipNewWnd> hold(this);
        doHideCallBack();
    });
    useBackground(false, false);
    setHideCallback([this] { doHide(); });
    return true;
}

// Without an id nothing changes, not even the stored callback. An id that has no record leaves the
// card's contents as they were, but the new callback is already stored and will run on hiding.
void kqGodEquipNewWnd::refreshGodEquip(std::optional<int> templateId, std::function<void()> callback) {
    if (!templateId) return;
    m_callfunc = std::move(callback);
    const rvGodEquipRecord* r = *templateId > 0 && kqTables::find<kqGodEquipTable>()
                                    ? kqTables::get<kqGodEquipTable>().getRecord(*templateId)
                                    : nullptr;
    if (!r) return;
    setText(m_lbName, r->name);
    if (m_type && r->typeTexture) m_type->setTexture(*r->typeTexture);
    if (m_icon) {
        m_icon->setTexture(r->icon + ".png");
        kqGodEquipLooks::pulse(m_icon, 1, 0.9f, 1);
    }
    setText(m_lbDesc, kqTables::get<kqGodEquipTable>().getGodTypeDesc(*templateId));
    if (g_Audio) g_Audio->playSound(AudioDefine::UI_EQUIP_UPGRADE);
}

void kqGodEquipNewWnd::doHideCallBack() { hide(); }

void kqGodEquipNewWnd::doHide() {
    // Taken first: the callback may open this card again with a callback of its own.
    std::function<void()> f = std::move(m_callfunc);
    // A moved-from std::function has unspecified content, so it is emptied explicitly. This must
    // come before f runs, or it would wipe a callback that f has just stored.
    m_callfunc = nullptr;
    if (f) f();
}
