#pragma once
// One of the four pieces of an equipment set, over a fresh node of layout "tb_item" (which it
// takes as its child; its content is that layout's first child). A tap opens where to obtain
// the piece. The callers make the four cells of a set with indexes 1 to 4 and refresh all four
// with the same set record.
#include "engine/Node.hpp"

namespace engine {
class ControlButton;
class Sprite;
}  // namespace engine
struct rvEmboitementRecord;

class kqEmboitementItem : public engine::Node {
public:
    static constexpr int kTagContent = 1;
    static constexpr int kTagFrame = 1, kTagIcon = 2, kTagHeroFrag = 3, kTagEquipFrag = 4, kTagNum = 5, kTagDouble = 6;
    static engine::RefPtr<kqEmboitementItem> create(engine::Node* layoutNode, int index);
    const char* kindName() const override { return "kqEmboitementItem"; }

    // The piece of the set this cell's index names (part1 to part3, part4 for any other index).
    void refresh(const rvEmboitementRecord& setRecord);
    void onTouch();

    int index() const { return m_index; }
    int templateId() const { return m_templateId; }
    engine::ControlButton* btnFrame() const { return m_btnFrame; }
    engine::Sprite* spriteIcon() const { return m_spriteIcon; }

private:
    int m_index = 1;
    int m_templateId = -1;
    engine::ControlButton* m_btnFrame = nullptr;
    engine::Sprite* m_spriteIcon = nullptr;
};
