#pragma once
// Two small hero icon cells with the hero's tip while a finger is held on them: kqHeroCell
// shows a hero table record with its name (the recruit pool preview), kqHeroItem a hero
// template without one (the tavern's draw, four of them over the layout "tb_heroitem"). Each
// shows the hero's frame of its quality, its masked head and its stars at birth, centred.
#include "game/gamelogic/widgets/cell/kqAwardCell.hpp"

struct rvHeroRecord;
namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

// What the two cells share: the frame button, the head, the five stars and the tip.
class kqHeroIconCell : public kqAwardCell {
public:
    static constexpr const char* kLayout = "tb_heroitem";
    // In the content layer (tag 1): the frame button, the head, the stars' root (stars 1 to
    // 5) and the name label.
    static constexpr int kTagContent = 1, kTagFrame = 1, kTagIcon = 2, kTagStars = 3, kTagName = 4;

    engine::ControlButton* btnFrame() const { return m_btnFrame; }
    engine::Sprite* icon() const { return m_icon; }
    engine::Node* stars() const { return m_stars; }
    engine::Label* name() const { return m_name; }

protected:
    // Over a layout node; false without one.
    bool build(engine::Node* layoutNode, bool withName);
    // Hidden for none; else the record's icon, name (when the cell has one) and stars.
    void show(const rvHeroRecord* record);

private:
    engine::Node* m_content = nullptr;
    engine::ControlButton* m_btnFrame = nullptr;
    engine::Sprite* m_icon = nullptr;
    engine::Node* m_stars = nullptr;
    engine::Label* m_name = nullptr;
};

class kqHeroCell : public kqHeroIconCell {
public:
    static engine::RefPtr<kqHeroCell> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqHeroCell"; }
    // Nothing hides the cell.
    void refresh(const rvHeroRecord* heroRecord);
    const rvHeroRecord* heroData() const { return m_heroData; }

private:
    const rvHeroRecord* m_heroData = nullptr;
};

class kqHeroItem : public kqHeroIconCell {
public:
    static engine::RefPtr<kqHeroItem> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqHeroItem"; }
    // A template without a record hides the item.
    void refresh(int heroTemplateId);
    const rvHeroRecord* record() const { return m_record; }

private:
    const rvHeroRecord* m_record = nullptr;
};
