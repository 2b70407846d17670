#pragma once
// The two small windows of the map that take a node or tell the main city's standing:
//   kqWorldNodeEmptyWnd     a city nobody holds (taken by a plain request) or a resource that
//                           NPC guards hold (taken by a fight against their lineup)
//   kqWorldNodeMainCityWnd  the world level, the prestige the next one needs, the cities held
//                           with their prestige an hour, and the growth of this level and the next
// Both are made on first use, kept, shown modal and refreshed on each opening.
#include <array>

#include <nlohmann/json.hpp>

#include "engine/LabelAtlas.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/ProgressTimer.hpp"
#include "game/gamelogic/ui/RichLabelTTF.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
class Label;
}  // namespace engine
struct rvWorldNodeRecord;

class kqWorldNodeEmptyWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayoutName = "ccbi/world_node_empty.ccbi";
    static engine::RefPtr<kqWorldNodeEmptyWnd> create();
    const char* kindName() const override { return "kqWorldNodeEmptyWnd"; }

    void refresh(const rvWorldNodeRecord& record, const nlohmann::ordered_json& info, int state);
    // The NPC resource's fight (through the lineup window) or the empty city's request; the
    // window hides in every case.
    void onOccupy();

    engine::Label* title() const { return m_title; }
    engine::Label* description() const { return m_desc; }
    engine::Label* info() const { return m_info; }
    engine::ControlButton* btnOccupy() const { return m_btnOccupy; }

private:
    bool init();

    engine::RefPtr<engine::LayoutReader> m_reader;
    const rvWorldNodeRecord* m_record = nullptr;
    nlohmann::ordered_json m_data;
    int m_type = 0;
    engine::Label* m_title = nullptr;
    engine::Label* m_desc = nullptr;
    engine::Label* m_info = nullptr;
    engine::ControlButton* m_btnOccupy = nullptr;
};

class kqWorldNodeMainCityWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayoutName = "ccbi/world_maincity_info.ccbi";
    // The growth rows, in this order.
    enum Row { Diamond, Gold, Food };
    static engine::RefPtr<kqWorldNodeMainCityWnd> create();
    const char* kindName() const override { return "kqWorldNodeMainCityWnd"; }

    void refresh();
    // Back to the city: this window and the map hide.
    void goBackMainCity();

    engine::LabelAtlas* worldLevel() const { return m_worldLevel.get(); }
    engine::LabelAtlas* curLevel() const { return m_curLevel.get(); }
    engine::LabelAtlas* nextLevel() const { return m_nextLevel.get(); }
    engine::ProgressTimer* bar() const { return m_bar.get(); }
    engine::Label* progress() const { return m_progress; }
    RichLabelTTF* richText() const { return m_richText.get(); }
    engine::Label* currentGrowth(Row row) const { return m_rows[row].current; }
    engine::Label* nextGrowth(Row row) const { return m_rows[row].next; }

private:
    bool init();

    struct GrowthRow {
        engine::Label* current = nullptr;
        engine::Label* next = nullptr;
    };
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::RefPtr<engine::LabelAtlas> m_worldLevel, m_curLevel, m_nextLevel;
    engine::RefPtr<engine::ProgressTimer> m_bar;
    engine::RefPtr<RichLabelTTF> m_richText;
    engine::Label* m_progress = nullptr;
    engine::Label* m_income = nullptr;
    std::array<GrowthRow, 3> m_rows{};
};
