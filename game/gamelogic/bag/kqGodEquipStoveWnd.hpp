#pragma once
// The popup of one part slot of the god-equipment detail: the part's frame and icon, the
// number held, its name, attributes, description and a usage note. With the part in the bag
// the equip button fits it into the slot; without it the formula button opens the compose
// panel beside, with the fragments held and needed and the gold price, from which the player
// composes the part in the fragment compose window or, short of fragments, goes where to
// obtain them. After a compose the window comes back to the part, now with the equip button.
// Made once and kept, freed before the campaign.
//
// Layout godequip_casting: the dark veil; the part panel (1) with the frame (1), the icon (2),
// the count held (3), the name (4), the attribute area (5), the description (6), the usage
// note (7), the equip (8) and formula (9) buttons, the title (10) and the close button (31);
// the compose panel (2) with the glow (1), the target's frame and icon (2, 3), its name (4),
// the result's name (5), the count held (6), the formula sentence (7), the fragment's frame and
// icon (8, 9), the result's frame and icon (11, 12), the fragments held and needed (13), the
// gold price (14), the compose button (15), the title (10) and its close button (31).
#include <vector>

#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/widgets/cell/kqAttributeLine.hpp"
#include "native/kqTableViewHelper.hpp"

struct rvItemRecord;
namespace engine {
class ControlButton;
}  // namespace engine

class kqGodEquipStoveWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "godequip_casting";
    static constexpr int kTagDetail = 1, kTagCompose = 2;
    static constexpr int kTagFrame = 1, kTagIcon = 2, kTagCount = 3, kTagName = 4, kTagAttr = 5, kTagDesc = 6,
                         kTagUsage = 7, kTagEquip = 8, kTagFormula = 9, kTagTitle = 10, kTagClose = 31;
    static constexpr int kTagGlow = 1, kTagTargetFrame = 2, kTagTargetIcon = 3, kTagTargetName = 4,
                         kTagResultName = 5, kTagHeld = 6, kTagSentence = 7, kTagFragFrame = 8, kTagFragIcon = 9,
                         kTagResultFrame = 11, kTagResultIcon = 12, kTagFrags = 13, kTagGold = 14, kTagComposeBtn = 15;
    static constexpr int kStrUsage = 400461, kStrFragsOf = 400462, kStrMakeOne = 400463, kStrGetWay = 400464,
                         kStrCompose = 400465, kStrOwned = 400197, kStrTitle = 600643, kStrEquip = 600644,
                         kStrFormula = 600645, kStrComposeTitle = 600646;

    static engine::RefPtr<kqGodEquipStoveWnd> create();
    const char* kindName() const override { return "kqGodEquipStoveWnd"; }
    bool init();
    void doDestroy() override;

    void refresh(int slot, int partTemplateId, int godTemplateId);
    void refreshDetail(const rvItemRecord& record);
    void refreshAttr();
    // The part's lines: the main attribute in green, then each sub attribute in white.
    std::vector<std::pair<std::string, engine::Color3B>> getAtrributeList() const;
    void onEquiped();
    void onShowLayerCompose();
    void onCompose();
    void onShowLayerDetail();

    // --- for tests ----------------------------------------------------------------------------
    int index() const { return m_index; }
    int itemTemplateId() const { return m_itemTemplateId; }
    engine::Node* detailPanel() const { return m_detail; }
    engine::Node* composePanel() const { return m_compose; }
    engine::ControlButton* btnEquip() const { return m_btnEquip; }
    engine::ControlButton* btnFormula() const { return m_btnFormula; }
    engine::ControlButton* btnCompose() const { return m_btnCompose; }
    engine::ControlButton* btnClose() const { return m_btnClose; }
    engine::Label* lbCount() const { return m_lbCount; }
    engine::Label* lbFrags() const { return m_lbFrags; }
    engine::Label* lbGold() const { return m_lbGold; }
    engine::Label* lbSentence() const { return m_lbSentence; }
    const std::vector<engine::RefPtr<kqAttributeLine>>& lines() const { return m_items; }
    size_t shownLines() const { return m_shownLines; }

private:
    const rvItemRecord* part() const;

    engine::RefPtr<engine::LayoutReader> m_reader;
    int m_index = -1;
    int m_itemTemplateId = 0;
    int m_godEquipTemplateId = 0;
    double m_itemCount = 0;
    double m_hasFragNum = 0;
    double m_composeNeedNum = 0;
    std::vector<engine::RefPtr<kqAttributeLine>> m_items;
    size_t m_shownLines = 0;
    engine::RefPtr<kqTableViewHelper> m_helper;
    engine::ScrollView* m_tableView = nullptr;

    engine::Node* m_detail = nullptr;
    engine::Node* m_compose = nullptr;
    engine::Sprite* m_frame = nullptr;
    engine::Sprite* m_icon = nullptr;
    engine::Label* m_lbCount = nullptr;
    engine::Label* m_lbName = nullptr;
    engine::Node* m_attrArea = nullptr;
    engine::Label* m_lbDesc = nullptr;
    engine::ControlButton* m_btnEquip = nullptr;
    engine::ControlButton* m_btnFormula = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::Label* m_lbFrags = nullptr;
    engine::Label* m_lbGold = nullptr;
    engine::Label* m_lbSentence = nullptr;
    engine::ControlButton* m_btnCompose = nullptr;
};
