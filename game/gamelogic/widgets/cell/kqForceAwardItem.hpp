#pragma once
#include <vector>
// A reward cell with one name line: the award's name, then " X" and the count. Used by the
// award popups and the mail, decompose, world-task and activeness award windows.
#include <optional>

#include "game/gamelogic/widgets/cell/kqAwardCell.hpp"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

// A nominal cell size offered to windows that lay cells out.
inline constexpr float ForceAwardItem_Width = 150;
inline constexpr float ForceAwardItem_Height = 155;

class kqForceAwardItem : public kqAwardCell {
public:
    // Takes the cell layout (its child tagged 1 holds the controls); null without a layout.
    static engine::RefPtr<kqForceAwardItem> create(engine::Node* layoutNode);
    // The award toasts' row: `count` hidden cells of the layout "tb_singleitem", each put on
    // the placeholder of `content` tagged with its index (hidden in turn), at the given size,
    // scale and name size (0: the layout's). False when a cell cannot be made.
    static bool placeOnPlaceholders(engine::Node* content, int count, engine::Size size, float scale,
                                    float nameFontSize, std::vector<kqForceAwardItem*>& out);
    const char* kindName() const override { return "kqForceAwardItem"; }

    // `canShowTips` is kept from the last call that gave it.
    void refresh(int awardType, int awardId, std::optional<double> count,
                 std::optional<bool> canShowTips = std::nullopt);
    void onTouchDown() override;
    // The name and its count kept within `width` at `size` (the toasts' narrow cells): a long
    // one ("Kinh Nghiệm Chúa Công X120") takes a smaller size, then two centred lines, rather
    // than three lines cut by the name's box and run over the icon.
    void fitName(float width, float size);

    double awardNum() const { return m_awardNum; }
    bool canShowTips() const { return m_canShowTips; }
    engine::ControlButton* btnFrame() const { return m_btnFrame; }
    engine::Sprite* spriteIcon() const { return m_spriteIcon; }
    engine::Label* lbName() const { return m_lbName; }


private:
    void init(engine::Node* layoutNode);
    double m_awardNum = 0;
    bool m_canShowTips = true;
    engine::Node* m_layerDetail = nullptr;
    engine::ControlButton* m_btnFrame = nullptr;
    engine::Sprite* m_spriteIcon = nullptr;
    engine::Label* m_lbName = nullptr;
};
