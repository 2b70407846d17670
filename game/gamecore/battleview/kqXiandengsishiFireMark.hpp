#pragma once
// The Xiandengsishi troop's fire mark on its figure: a looping skeleton turned to the fighter's
// facing, made once and shown or hidden as the kit says.
#include "engine/Node.hpp"
#include "engine/Ref.hpp"
#include "game/gamecore/skill/kits/kqXiandengsishiKit.hpp"

class kqFireMarkView final : public kqFireMarkPicture {
public:
    explicit kqFireMarkView(engine::RefPtr<engine::Node> node) : m_node(std::move(node)) {}
    void setVisible(bool visible) override { m_node->setVisible(visible); }
    engine::Node* node() const { return m_node.get(); }

private:
    engine::RefPtr<engine::Node> m_node;
};
