#pragma once
// Any skeleton for windows (halos, buildings, banners, effect rings, avatars and heroes by id):
// rebuilt only when the skeleton or atlas file changes.
#include <string>

#include "game/gamecore/kqUIAnimationView.hpp"

class kqUIAnimation2 : public kqUIAnimationView {
public:
    static engine::RefPtr<kqUIAnimation2> create();
    const char* kindName() const override { return "kqUIAnimation2"; }

    // Nothing when both files are the ones loaded; else the new skeleton (the view stays empty
    // when it cannot be made).
    void refresh(const std::string& jsonFile, const std::string& atlasFile);
    // The avatar's skeleton; without the avatar the log line "warning: can not find avatarId: ".
    void refreshAvatarId(int avatarId);
    // The skeleton of the hero template's avatar; nothing without the hero record.
    void refreshHeroTemplateId(int heroTemplateId);
    void free();
    void clearTracks();
    void setTimeScale(double scale);

    std::string skeletonFile;
    std::string textureFile;
};

engine::RefPtr<kqUIAnimation2> createUIAnimation2();
