#pragma once
// Hero rebirth: a grown hero goes back to level 1, its starting stars and its skills' free
// levels for one rebirth stone, and what was put into it comes back as items: its skill points
// as skill books, its star-ups' fragments as its own fragments, its experience as the five
// experience items. The window previews the return from the hero record (the server's answer
// is what the player receives), asks, and sends the reset.
#include <array>
#include <vector>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqTabWnd.hpp"

class kqMoneyPanel;
class kqRewardSingleItem;
class kqUIAnimation2;
namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class kqHeroBackWnd : public kqTabWnd {
public:
    static constexpr const char* kLayout = "hero_back";
    static constexpr int kCells = 7;
    static constexpr int kStone = 9000013, kSkillBook = 4009001;
    static constexpr double kSkillBookPoints = 5, kStackLimit = 9999;
    static constexpr int kExpItems[5] = {4004000, 4004001, 4004002, 4004003, 4004004};
    // Tags of the layout: the add area (its plus, the pulsing plus and the add button), the
    // hero stage (the pedestal's and the hero's places, the name), the preview (the seven cells'
    // places), the stone count and icon, the rebirth and rule buttons and the effect's place.
    static constexpr int kTagAdd = 1, kTagStage = 2, kTagPreview = 3, kTagStoneCount = 4, kTagStoneIcon = 5,
                         kTagRebirth = 6, kTagRule = 7, kTagEffect = 8;
    static constexpr int kTagPlus = 1, kTagPulse = 2, kTagAddButton = 3;
    static constexpr int kTagPedestal = 1, kTagHero = 2, kTagName = 3;

    // One preview entry: an award triple.
    struct Award {
        int type = 0, id = 0;
        double count = 0;
        bool operator==(const Award&) const = default;
    };

    static engine::RefPtr<kqHeroBackWnd> create();
    ~kqHeroBackWnd() override;
    const char* kindName() const override { return "kqHeroBackWnd"; }

    bool init();
    void refresh();
    void doShow();
    void btnAddHero();
    // The picked hero: its stage and preview; nothing is sent.
    void SendMsgReqHeroBack(int templateId);
    void showBackItems(int templateId);
    void getBackItems(int templateId);
    void ShowItemCount();
    void setBtnBackColor();
    void btnOnBackStove();
    void onHeroResetAck();
    void showResult();
    void onUpdateHero();
    void btnRuleCallback();
    void doDestroy() override;

    // --- what the window shows --------------------------------------------------------------
    bool heroChosen() const;
    int heroTemplateId() const { return m_heroTemplateId; }
    const std::vector<Award>& awardList() const { return m_awardList; }
    kqRewardSingleItem* awardItem(int k) const;
    engine::Node* addArea() const { return m_add; }
    engine::Node* preview() const { return m_preview; }
    engine::Label* stoneCount() const { return m_stoneCount; }
    engine::ControlButton* rebirthButton() const { return m_btnRebirth; }
    engine::ControlButton* addButton() const { return m_btnAdd; }
    engine::Node* effect() const { return m_effect.get(); }

private:
    int m_heroTemplateId = 0;
    double m_backSkillBook = 0;
    double m_backFragCount = 0;
    std::array<double, 5> m_backExpCount{};
    std::vector<Award> m_awardList;
    std::array<engine::RefPtr<kqRewardSingleItem>, kCells> m_awardItems;
    engine::Node* m_add = nullptr;
    engine::Node* m_stage = nullptr;
    engine::Node* m_preview = nullptr;
    engine::Label* m_name = nullptr;
    engine::Label* m_stoneCount = nullptr;
    engine::ControlButton* m_btnAdd = nullptr;
    engine::ControlButton* m_btnRebirth = nullptr;
    engine::RefPtr<kqUIAnimation2> m_pedestal;
    engine::RefPtr<kqUIAnimation2> m_hero;
    engine::RefPtr<engine::Node> m_effect;
    engine::RefPtr<engine::AnimationManager> m_effectAnim;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
    engine::RefPtr<engine::LayoutReader> m_reader;
};
