/*
 * Binds the layout's choice rows and buttons and turns the marked choice into a request about the
 * remembered member. refresh stores that member and resets the mark, onSel moves it, and onConfirm
 * reads it. The two plain office changes go through setOffice and are sent at once, while
 * hand-over and kick-out first ask in the message box. For office changes the legion handler is
 * told the kind of operation before the request leaves, so it is set by the time an answer can
 * arrive.
 */
#include "game/gamelogic/legion/kqLegionMemberManage.hpp"

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamelogic/legion/kqLegionBattleLooks.hpp"
#include "game/gamelogic/legion/kqLegionHelper.hpp"
#include "game/gamelogic/legion/kqNetMsgLegion.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
namespace looks = kqLegionBattleLooks;

namespace {

constexpr int kStrKickBefore = 400550, kStrKickAfter = 400551, kStrKickTitle = 400552, kStrHandOverBefore = 400553,
              kStrHandOverAfter = 400554, kStrHandOverTitle = 400555, kStrAlreadyStrategist = 500194,
              kStrAlreadyNone = 500195;

// Null while there is no own role; callers then skip the operation type but still go on.
kqLegionHandler* manageLegion() { return g_Self ? g_Self->kLegionHandler.get() : nullptr; }

}  // namespace

engine::RefPtr<kqLegionMemberManage> kqLegionMemberManage::create() {
    auto wnd = engine::make<kqLegionMemberManage>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqLegionMemberManage::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    engine::Node* panel = root ? root->getChildByTag(kTagPanel) : nullptr;
    if (!panel) return false;
    for (int i = 1; i <= kChoices; ++i) {
        m_marks[i - 1] = child<engine::Sprite>(panel, kTagMarkFirst + i - 1);
        m_sels[i - 1] = child<engine::ControlButton>(panel, kTagSelFirst + i - 1);
        // i is captured by value because the button's callback runs long after the loop has ended.
        onClick(m_sels[i - 1], [this, i] { onSel(i); });
    }
    m_btnKickOut = child<engine::ControlButton>(panel, kTagKickOut);
    m_btnConfirm = child<engine::ControlButton>(panel, kTagConfirm);
    m_btnClose = child<engine::ControlButton>(panel, kTagClose);
    onClick(m_btnKickOut, [this] { onKickOut(); });
    onClick(m_btnConfirm, [this] { onConfirm(); });
    onClick(m_btnClose, [this] {
        // The extra reference keeps the window alive until hide returns, even if hiding drops the
        // last other one.
        engine::RefPtr<kqLegionMemberManage> hold(this);
        hide();
    });
    bindTouchTest(child<engine::ControlButton>(root, kTagTouch), panel, m_btnClose);
    useBackground();
    return true;
}

void kqLegionMemberManage::refresh(const Json* member) {
    // The entry is copied, so the window does not depend on the caller's record afterwards.
    if (member) m_member = *member;
    onSel(kChoiceNone);
}

void kqLegionMemberManage::onSel(int choice) {
    if (choice < 1 || choice > kChoices) return;
    m_choice = choice;
    // Exactly one row is marked: onSel(2) shows mark 2, disables button 2 and enables buttons 1
    // and 3.
    for (int i = 1; i <= kChoices; ++i) {
        setShown(mark(i), i == choice);
        // The marked choice is chosen already: only the others take a tap.
        if (m_sels[i - 1]) m_sels[i - 1]->setEnabled(i != choice);
    }
}

void kqLegionMemberManage::onKickOut() {
    if (!m_member.is_object() || !g_MessageBox) return;
    // The id is read before asking, so a yes puts out the member named in the question even if a
    // refresh has stored another one meanwhile.
    const long long id = kqRecord::id(m_member, "PlayerId");
    // The window stays open behind the question, and this reference, captured by the callback,
    // keeps it valid for the hide on yes.
    engine::RefPtr<kqLegionMemberManage> keep(this);
    g_MessageBox->showYesNo(getStringTable(kStrKickTitle),
                            getStringTable(kStrKickBefore) + looks::text(kqRecord::at(m_member, "RoleName")) +
                                getStringTable(kStrKickAfter),
                            [keep, id] {
                                keep->hide();
                                kqNetMsgLegion::LegionKickOut_Req(id);
                            });
}

void kqLegionMemberManage::setOffice(int office, int op, int refusedText) {
    // Compared with the stored roster entry, so the check is only as fresh as the last refresh
    // that gave a member.
    if (kqRecord::intNumber(m_member, "LegionOffice") == office) {
        if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(refusedText));
        return;
    }
    if (kqLegionHandler* h = manageLegion()) h->setOpOfficeType(op);
    engine::RefPtr<kqLegionMemberManage> hold(this);
    kqNetMsgLegion::LegionOfficeSetting_Req(kqRecord::id(m_member, "PlayerId"), office);
    hide();
}

void kqLegionMemberManage::onConfirm() {
    if (!m_member.is_object()) return;
    switch (m_choice) {
        case kChoiceHandOver: {
            if (kqLegionHandler* h = manageLegion()) h->setOpOfficeType(E_LegionOfficeOp::E_ChuanZhi);
            const long long id = kqRecord::id(m_member, "PlayerId");
            // Handing over means giving the member the office the player holds now; when that is
            // unknown, the leader's office is sent.
            const int mine = kqLegionHelper::myOffice().value_or(ELegionOffice::ELegionOffice_Leader);
            const std::string name = looks::text(kqRecord::at(m_member, "RoleName"));
            // Unlike the kick-out, the window hides before the question appears, so the callback
            // captures only the id and the office and needs no window.
            engine::RefPtr<kqLegionMemberManage> hold(this);
            hide();
            if (g_MessageBox)
                g_MessageBox->showYesNo(getStringTable(kStrHandOverTitle),
                                        getStringTable(kStrHandOverBefore) + name + getStringTable(kStrHandOverAfter),
                                        [id, mine] { kqNetMsgLegion::LegionOfficeSetting_Req(id, mine); });
            break;
        }
        case kChoiceStrategist:
            setOffice(ELegionOffice::ELegionOffice_Strategist, E_LegionOfficeOp::E_Office_Strategist, kStrAlreadyStrategist);
            break;
        // onSel keeps m_choice within 1 to 3, so this branch stands for choice 1.
        default:
            setOffice(ELegionOffice::ELegionOffice_None, E_LegionOfficeOp::E_Office_None, kStrAlreadyNone);
            break;
    }
}
