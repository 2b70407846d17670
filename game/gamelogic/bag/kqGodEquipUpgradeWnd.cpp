/*
 * Fills the popup from one god equipment record and shows a skill tip for as long as the player
 * presses. refresh keeps a copy of the record and the id of its skill, and the press handler works
 * from these, so the caller's data need not outlive the call. Press and release share no pointer
 * to the tip: each looks it up among the running windows.
 */
#include "game/gamelogic/bag/kqGodEquipUpgradeWnd.hpp"

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Touch.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/data/kqGodEquipTables.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/widgets/tip/kqTipCommonWnd.hpp"
#include "game/gamelogic/widgets/tip/kqTipWnds.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using namespace kqNodeKit;
using Json = nlohmann::ordered_json;

engine::RefPtr<kqGodEquipUpgradeWnd> kqGodEquipUpgradeWnd::create() {
    auto wnd = engine::make<kqGodEquipUpgradeWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqGodEquipUpgradeWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* panel = root->getChildByTag(kTagPanel);
    // JPEG has no alpha channel, so each of these pictures comes with a second image as its mask.
    kqUtil::setSpriteAndroidTex(child<engine::Sprite>(panel, kTagTitleBand), "image/newfunc/title_bg1_1.jpg",
                                "image/newfunc/title_bg1_1_mask.jpg");
    kqUtil::setSpriteAndroidTex(child<engine::Sprite>(panel, kTagNewSkill), "image/godequip/newskill.jpg",
                                "image/godequip/newskill_mask.jpg");
    kqUtil::setSpriteAndroidTex(child<engine::Sprite>(panel, kTagText), "image/godequip/txt_upgrade.jpg",
                                "image/godequip/txt_upgrade_mask.jpg");
    m_halo = child<engine::Sprite>(panel, kTagHalo);
    // A full turn in 5 seconds, 72 degrees a second; ending at 360 lets the repeat go on without a
    // jump.
    if (m_halo) m_halo->runAction(engine::RepeatForever::create(engine::RotateBy::create(kHaloTurnSeconds, 360)).get());
    m_skillIcon = child<engine::Sprite>(panel, kTagSkillIcon);
    if (m_skillIcon) m_skillIcon->setMaskTexture(MASK_NOMRML_TEX);
    m_lbSkillName = child<engine::Label>(panel, kTagSkillName);
    ui::setTTFStroke(m_lbSkillName);
    m_lbSkillDesc = child<engine::Label>(panel, kTagSkillDesc);
    m_skillTouch = child<engine::ControlButton>(panel, kTagSkillTouch);
    if (m_skillTouch) {
        m_skillTouch->addHandler(eventMask(engine::ControlEvent::TouchDown),
                                 [this](engine::Control*, engine::ControlEvent) { onSkillTouchDown(); });
        m_skillTouch->addHandler(eventMask(engine::ControlEvent::TouchEnd),
                                 [this](engine::Control*, engine::ControlEvent) { onSkillTouchEnd(); });
    }
    m_btnClose = child<engine::ControlButton>(panel, kTagClose);
    // The reference keeps the window alive until hide has returned, even if hiding drops the last
    // other one.
    onClick(m_btnClose, [this] {
        engine::RefPtr<kqGodEquipUpgradeWnd> hold(this);
        hide();
    });
    useBackground();
    return true;
}

void kqGodEquipUpgradeWnd::refresh(const Json& godEquip) {
    // Anything but a JSON object, such as the null value, leaves the earlier content in place.
    if (!godEquip.is_object()) return;
    const rvGodEquipRecord* r = kqTables::find<kqGodEquipTable>()
                                    ? kqTables::get<kqGodEquipTable>().getRecord(kqRecord::intNumber(godEquip, "TemplateId"))
                                    : nullptr;
    if (!r) return;
    m_godEquip = godEquip;
    // The quality picks the skill. A quality without one gives 0, which the press handler treats
    // as having no tip.
    m_skillId = static_cast<int>(r->skillOfGrade(kqRecord::intNumber(godEquip, "Quality")).value_or(0));
    // getRecord hands back a reference here, with no null to test, so the id's presence is checked
    // first.
    if (!kqTables::find<kqSkillTable>() || !kqTables::get<kqSkillTable>().hasRecord(m_skillId)) return;
    const kqSkillRecord& s = kqTables::get<kqSkillTable>().getRecord(m_skillId);
    setText(m_lbSkillName, s.name);
    const kqGodEquipHandler* g = g_Self ? g_Self->kGodEquipHandler.get() : nullptr;
    // The description is worked out from the window's own copy of the record.
    setText(m_lbSkillDesc, g ? g->getgodEquipSkilldesc(&m_godEquip, m_skillId) : "");
    if (m_skillIcon) m_skillIcon->setTexture(s.icon);
}

void kqGodEquipUpgradeWnd::onSkillTouchDown() {
    m_pressPoint = engine::Director::getInstance()->getTouchDispatcher()->getCurrentTouch().getLocation();
    // Covers both the initial -1 and the 0 of a quality without a skill.
    if (m_skillId <= 0) return;
    // Local copies: the tip is opened with the address of this one, so a refresh of the window
    // meanwhile could not change it. The lambda has to run before this method returns.
    const Json record = m_godEquip;
    const int skill = m_skillId;
    onWndStack([&record, skill](kqWndStack& stack) { kqWnd::showgodEquipSkillCommonTip(stack, &record, skill); });
    if (auto* tip = kqWndStack::runningWnd<kqTipCommonWnd>(kqWnd::CommomTip)) {
        // Climbs to the topmost ancestor, or stays at the window if it has no parent, and converts
        // the press point into that node's space to place the tip.
        engine::Node* top = this;
        while (top->getParent()) top = top->getParent();
        tip->refreshPos(top->convertToNodeSpace(m_pressPoint));
    }
}

// The tip is looked up again, so a release without a running tip does nothing.
void kqGodEquipUpgradeWnd::onSkillTouchEnd() {
    if (auto* tip = kqWndStack::runningWnd<kqTipCommonWnd>(kqWnd::CommomTip)) tip->hideTips();
}
