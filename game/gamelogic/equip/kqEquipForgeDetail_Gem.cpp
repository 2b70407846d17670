#include "game/gamelogic/equip/kqEquipForgeDetail_Gem.hpp"

#include "engine/Log.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using namespace kqNodeKit;

kqEquipForgeDetail_Gem::kqEquipForgeDetail_Gem(engine::Node* layer, kqEquipForgePanel* panel)
    : m_layer(layer), m_parent(panel) {}

bool kqEquipForgeDetail_Gem::checkCondition() {
    const bool served = m_equip.is_object() && m_equipRecord && m_equipRecord->quality.value_or(0) >= kPurple;
    setShown(m_layer, served);
    if (m_parent) {
        if (served)
            m_parent->setDiablePanelVisible(false);
        else
            m_parent->setDiablePanelVisible(true, &m_equip, EEquipForgeTab::Gem);
    }
    return served;
}

void kqEquipForgeDetail_Gem::refresh(const Json* hero, const Json* equip) {
    m_hero = hero ? *hero : Json();
    if (!equip) return;
    m_equip = *equip;
    const int tid = kqRecord::intNumber(*equip, "TemplateId");
    const rvItemRecord* record = kqModelTables::item(tid);
    if (!record) {
        engine::logLine("fail to get item record: " + std::to_string(tid));
        return;
    }
    m_equipRecord = record;
    checkCondition();
}
