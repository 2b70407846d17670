#include "game/gamecore/kqSkeletonAnimation.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqDataLoader.hpp"
#include "native/kqAnimCacheUtil.hpp"

engine::RefPtr<engine::SkeletonAnimation> createSkeletonAnimation(const std::string& jsonFile,
                                                                  const std::string& atlasFile) {
    // A file found before is taken as found: the skeleton cache below reads it from where it
    // was found, or gives what it read from there, so no look at the disk is needed again.
    if (!resourceFileFound(jsonFile)) {
        echo("createSkeletonAnimation failed, file is not exist: " + jsonFile);
        return nullptr;
    }
    auto animation = kqAnimCacheUtil::SharedAnimCache()->CreateAnimation(jsonFile, atlasFile);
    if (!animation) echo("failed to create skeleton animation(" + jsonFile + ", " + atlasFile + ")");
    return animation;
}
