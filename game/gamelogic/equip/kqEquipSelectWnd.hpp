#pragma once
// The equipment picker of one hero's slot: the fitting pieces in the bag, a separator row, then
// the catalogue pieces of that slot the bag lacks; the detail panel beside the list shows the
// chosen one, puts an owned piece on the hero (SwapEquip_Req) or leads a missing one to where
// it is obtained. Any swap's answer closes the picker.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqEquipSelectWnd;
class kqEmboitementItem;
struct rvItemRecord;
class kqTableViewHelper;
namespace engine {
class Label;
class LabelAtlas;
class ScrollView;
class Sprite;
}  // namespace engine

// One cell of the picker's list: an owned piece (its bag entry), a piece not owned (its
// template), a filler or one of the separator row's three cells.
struct kqEquipSelectEntry {
    nlohmann::ordered_json equip;  // the bag entry of an owned piece, else null
    int templateId = -1;           // the template of a piece not owned
    bool isEmpty = false;
    bool isSpeartor = false;
    bool isSpeartor2 = false;
    bool isSpeartor3 = false;

    bool owned() const { return equip.is_object(); }
};

// One cell over a copy of layout "tb_equip_select".
class kqEquipSelectItem : public engine::Node {
public:
    static constexpr int kTagContent = 1, kTagSeparator = 2, kTagMark = 3;
    // In the content node.
    static constexpr int kTagFrame = 1, kTagIcon = 2, kTagName = 3, kTagLevel = 4;
    static engine::RefPtr<kqEquipSelectItem> create(engine::Node* layoutNode, kqEquipSelectWnd* wnd);
    const char* kindName() const override { return "kqEquipSelectItem"; }

    void refreshData(int heroTemplateId, const kqEquipSelectEntry& entry);
    void refresh(int heroTemplateId, const nlohmann::ordered_json& bagEntry);
    void refreshEquipId(int heroTemplateId, int templateId);
    void onTouch();
    void refreshExistSelectItem(const kqEquipSelectEntry& entry, long long itemId);
    void refreshNonExistSelectItem(const kqEquipSelectEntry& entry, int templateId);

    int TemplateId() const { return m_templateId; }
    engine::Node* content() const { return m_content; }
    engine::Node* separator() const { return m_separator; }
    engine::Node* mark() const { return m_mark; }
    engine::Label* lbName() const { return m_lbName; }
    engine::LabelAtlas* lbLevel() const { return m_lbLevel; }
    engine::ControlButton* btnFrame() const { return m_btnFrame; }

private:
    void fill(const rvItemRecord& record, int level);
    kqEquipSelectWnd* m_wnd = nullptr;
    int m_heroTemplateId = -1;
    nlohmann::ordered_json m_equip;  // owned piece, else null
    int m_equipTemplateId = -1;      // piece not owned
    int m_templateId = -1;
    engine::Node* m_content = nullptr;
    engine::Node* m_separator = nullptr;
    engine::Node* m_mark = nullptr;
    engine::ControlButton* m_btnFrame = nullptr;
    engine::Sprite* m_icon = nullptr;
    engine::Label* m_lbName = nullptr;
    engine::LabelAtlas* m_lbLevel = nullptr;
};

// The detail panel, bound to the picker layout's panel node.
class kqEquipSelectedItemDetail : public engine::Ref {
public:
    using Json = nlohmann::ordered_json;
    static constexpr int kTagFrame = 1, kTagIcon = 2, kTagName = 3, kTagDesc = 4, kTagMain = 5, kTagSub = 6,
                         kTagGems = 7, kTagSet = 8, kTagEquip = 9, kTagGetWay = 10, kTagInfo = 11, kTagScrollArea = 12;
    // In the set block: the bonus lines 1 to 3, the piece placeholders 11 to 14.
    static constexpr int kTagSetPiece = 11;
    static constexpr float kSetPieceScale = 0.65f;
    static constexpr int kGemLines = 5, kSetLines = 3;
    // The description wraps at this width; the blocks follow under it.
    static constexpr float kDescWidth = 320, kGemBlockHeight = 90, kNotOwnedSetLift = 90, kBlockGap = 8;

    // Registers Event_SwapEquip_Ack for the picker; doFree lets it go.
    kqEquipSelectedItemDetail(engine::Node* layer, kqEquipSelectWnd* wnd);
    void refreshByEquip(int heroTemplateId, const Json* bagEntry);
    void refreshByEquipId(int heroTemplateId, int templateId);
    void refreshAtrribute();
    void onHide();
    void onGetWay();
    void onEquipUp();
    void onEquipOk();
    void doFree();

    engine::Node* layer() const { return m_layer; }
    bool isShown() const;
    engine::Label* lbName() const { return m_lbName; }
    engine::Label* lbMain() const { return m_lbMain; }
    engine::Label* lbSub() const { return m_lbSub; }
    engine::Label* lbDesc() const { return m_lbDesc; }
    engine::Node* gemBlock() const { return m_gemBlock; }
    engine::Label* gemLine(int i) const { return m_gemLines[i]; }
    engine::Node* setBlock() const { return m_setBlock; }
    engine::Label* setLine(int i) const { return m_setLines[i]; }
    kqEmboitementItem* setPiece(int i) const { return i >= 0 && i < 4 ? m_setPieces[i].get() : nullptr; }
    engine::ScrollView* scroll() const { return m_scroll; }
    engine::ControlButton* btnEquip() const { return m_btnEquip; }
    engine::ControlButton* btnGetWay() const { return m_btnGetWay; }
    engine::Vec2 initPos() const { return m_initPos; }

private:
    bool show(int heroTemplateId, const rvItemRecord* record, std::optional<int> id);
    void placeBlocks(bool owned);
    kqEquipSelectWnd* m_wnd = nullptr;
    engine::Node* m_layer = nullptr;
    engine::Vec2 m_initPos;
    int m_heroTemplateId = -1;
    Json m_equip;  // owned piece or null
    int m_equipTemplateId = -1;
    const rvItemRecord* m_selectedEquip = nullptr;
    engine::ControlButton* m_btnFrame = nullptr;
    engine::Sprite* m_icon = nullptr;
    engine::Label* m_lbName = nullptr;
    engine::Label* m_lbDesc = nullptr;
    engine::Label* m_lbMain = nullptr;
    engine::Label* m_lbSub = nullptr;
    engine::Node* m_gemBlock = nullptr;
    engine::Label* m_gemLines[kGemLines] = {};
    engine::Node* m_setBlock = nullptr;
    engine::Label* m_setLines[kSetLines] = {};
    std::array<engine::RefPtr<kqEmboitementItem>, 4> m_setPieces;
    engine::ScrollView* m_scroll = nullptr;
    float m_setHomeY = 0;
    engine::ControlButton* m_btnEquip = nullptr;
    engine::ControlButton* m_btnGetWay = nullptr;
};

class kqEquipSelectWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "hero_equipselect";
    static constexpr int kTagList = 1, kTagTitle = 2, kTagPanel = 3, kTagClose = 31;
    static constexpr int kPerRow = 3;
    static constexpr float kPitch = 142, kRowHeight = 142, kSeparatorHeight = 50, kRowWidth = 426;

    static engine::RefPtr<kqEquipSelectWnd> create();
    const char* kindName() const override { return "kqEquipSelectWnd"; }
    ~kqEquipSelectWnd() override;

    void refresh(int heroTemplateId, int itemSubType);
    // The entries and the separator's row number (1-based).
    std::pair<std::vector<kqEquipSelectEntry>, int> getEquipList() const;
    void refreshList();
    void refreshExistSelectItem(long long itemId);
    void refreshNonExistSelectItem(int templateId);
    // Runs once, when the picker next hides.
    void setCloseWndCallBack(std::function<void()> f) { m_closeFunc = std::move(f); }
    void doDestroy() override;

    kqEquipSelectedItemDetail* panelDetail() const { return m_panelDetail.get(); }
    int heroTemplateId() const { return m_heroTemplateId; }
    int itemSubType() const { return m_itemSubType; }
    const std::vector<kqEquipSelectEntry>& listEquip() const { return m_listEquip; }
    const std::vector<engine::RefPtr<kqEquipSelectItem>>& items() const { return m_items; }
    size_t lineCount() const { return m_lines.size(); }
    engine::Node* line(size_t i) const { return i < m_lines.size() ? m_lines[i].get() : nullptr; }
    int separatorRow() const { return m_separatorRow; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Node* m_listArea = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::RefPtr<kqEquipSelectedItemDetail> m_panelDetail;
    engine::RefPtr<kqTableViewHelper> m_helper;
    engine::ScrollView* m_tableView = nullptr;
    std::vector<engine::RefPtr<engine::Node>> m_lines;
    std::vector<engine::RefPtr<kqEquipSelectItem>> m_items;
    std::vector<kqEquipSelectEntry> m_listEquip;
    int m_heroTemplateId = -1;
    int m_itemSubType = -1;
    int m_separatorRow = 1;
    std::function<void()> m_closeFunc;
};
