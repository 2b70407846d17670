#pragma once
// One figure of role creation: the role's avatar standing on its pedestal, both skeletal
// animations. Selected it stands in full colour at scale 1.1, unselected grey at scale 1.
#include "engine/Node.hpp"
#include "game/gamecore/kqUIAnimation2.hpp"

class kqRoleCreateItem : public engine::Node {
public:
    // Sets roleId, then refresh().
    static engine::RefPtr<kqRoleCreateItem> create(int roleId);
    const char* kindName() const override { return "kqRoleCreateItem"; }

    // The pedestal and the role's figure, from the role record and its avatar record. A
    // missing record logs "warning: can not find roleId: <id>" (or "... avatarId: <id>") and
    // draws nothing.
    void refresh();
    // Frees both figures and takes them off.
    void free();
    // The figure plays its show sequence once (with the avatar's show sound) and returns to
    // its idle loop.
    void onTouch();
    void setSelect(bool flag);

    const engine::RefPtr<kqUIAnimation2>& pingTai() const { return m_pingTai; }
    const engine::RefPtr<kqUIAnimation2>& avatar() const { return m_avatar; }

    static constexpr const char* kPedestalSkeleton = "animation/misc/rolecreate_dizuo/scence_dizuo.json";
    static constexpr const char* kPedestalAtlas = "animation/misc/rolecreate_dizuo/scence_dizuo.atlas";
    static constexpr const char* kPedestalSequence = "animation";
    // The figure stands this high above the pedestal's base, at this scale.
    static constexpr float kFigureHeight = 150;
    static constexpr float kFigureScale = 1.5f;
    static constexpr float kSelectedScale = 1.1f;
    static constexpr float kMixSeconds = 0.15f;
    static constexpr engine::Color3B kSelectedColor{255, 255, 255};
    static constexpr engine::Color3B kUnselectedColor{120, 120, 120};

private:
    int m_roleId = 0;
    engine::RefPtr<kqUIAnimation2> m_pingTai;
    engine::RefPtr<kqUIAnimation2> m_avatar;
    // The avatar record's template, for its sounds; 0 without a figure.
    int m_avatarTemplateId = 0;
};
