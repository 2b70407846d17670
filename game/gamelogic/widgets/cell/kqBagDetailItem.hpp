#pragma once
// The framed icon of one thing (an item, a gem, a piece of equipment, an equipment fragment, a
// hero or a hero fragment) over a layout node whose children are tagged like the item cell:
// frame button 1, icon 2, hero and equipment fragment marks 3 and 4, count 5, level 6. The cell
// does not take the node: it stays where its window's layout put it, and the cell drives its
// children. A finger held on the frame shows the shared tip: the tip of the award shown, or of
// the piece itself for a piece of equipment bound by refreshEquip.
//
// Shops draw heroes in the five hero frames (a hero of quality 5 is red there); everywhere else
// heroes take the six equipment frames (orange at 5), as the player knows them from rewards.
#include <nlohmann/json.hpp>

#include "engine/Sprite.hpp"
#include "game/gamelogic/widgets/cell/kqAwardCell.hpp"

struct rvHeroRecord;
struct rvItemRecord;

class kqBagDetailItem : public kqAwardCell {
public:
    static constexpr int kTagFrame = 1, kTagIcon = 2, kTagHeroFrag = 3, kTagEquipFrag = 4, kTagCount = 5, kTagLevel = 6;
    static engine::RefPtr<kqBagDetailItem> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqBagDetailItem"; }

    // A shop good of an EShopItemType: a hero or hero fragment from its hero record, an item or
    // equipment fragment from its item record (a record of the other kind is refused).
    void refreshShop(int shopItemType, const rvHeroRecord& record);
    void refreshShop(int shopItemType, const rvItemRecord& record);
    // A template (entry.TemplateId; nothing else is read) as an award type (EAwardType_Item,
    // _ItemFrag, _Hero, _HeroFrag).
    void refreshItemData(const nlohmann::ordered_json& entry, int awardType);
    // A bag entry or a worn piece {ItemId, TemplateId, Level}; an entry without ItemId is ignored.
    void refreshEquip(const nlohmann::ordered_json& entry);

    // A gem's frame of its shape and quality, its icon cut to the shape's mark; a shape out of
    // range keeps the equipment frame and the square mask, and says so in the log. The bag's
    // own cells draw gems the same way.
    static void drawGem(engine::ControlButton* frame, engine::Sprite* icon, const rvItemRecord& record);

    void onTouchDown() override;
    void onTouchEnd() override;

    engine::ControlButton* btnFrame() const { return m_btnFrame; }
    engine::Sprite* spriteIcon() const { return m_spriteIcon; }
    engine::Node* spriteFragHeroTag() const { return m_spriteFragHeroTag; }
    engine::Node* spriteFragEquipTag() const { return m_spriteFragEquipTag; }
    engine::Label* lbLevel() const { return m_lbLevel; }
    bool isItem() const { return m_isItem; }
    int templateId() const { return m_templateId; }
    bool showTips() const { return m_showTips; }

private:
    void hideMarks();
    void drawFrame(bool fragment, int quality, bool heroFrames);
    engine::ControlButton* m_btnFrame = nullptr;
    engine::Sprite* m_spriteIcon = nullptr;
    engine::Node* m_spriteFragHeroTag = nullptr;
    engine::Node* m_spriteFragEquipTag = nullptr;
    engine::Label* m_lbCount = nullptr;
    engine::Label* m_lbLevel = nullptr;
    nlohmann::ordered_json m_equip;
    int m_templateId = -1;
    bool m_isItem = false;
    bool m_showTips = false;
};
