/*
 * Reads a designer layout into a node tree and fits it to the frame. LayoutLoader picks one
 * uniform scale on narrow frames or separate scales on wide ones, and LoadWndLayout attaches the
 * fitted root to a window. Frame measures come from g_Layout when it exists, otherwise from the
 * director.
 */
#include "game/gamebase/LayoutLoader.hpp"

#include <cstdio>

#include "engine/Director.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace {
std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
}  // namespace

LayoutLoadResult LayoutLoader(const std::string& path, engine::LayoutReader* proxy, bool setOwner,
                              const std::string& ownerName, bool noFit, bool noCenter) {
    LayoutLoadResult out;
    if (!proxy) return out;
    engine::RefPtr<engine::LayoutReader> reader(proxy);
    engine::RefPtr<engine::Node> root = reader->readNodeGraphFromFile(path);
    if (!root) {
        echo("LayoutLoader: the layout \"" + path + "\" gives no node");
        return out;
    }
    out.root = root;
    out.reader = reader;
    if (noFit) return out;

    engine::Size frame = engine::Director::getInstance()->getWinSize();
    engine::Size designed = root->getContentSize();
    if (designed.width <= 0 || designed.height <= 0) {
        echo("LayoutLoader: the layout \"" + path + "\" has no content size; left as designed");
        return out;
    }
    // Without g_Layout, 1024x768 gives 0 and is narrow, while 1136x640 gives 848 and is wide.
    const bool narrow = g_Layout ? g_Layout->isWHRatio4_3() : frame.width * 3 - frame.height * 4 <= 0.0001;
    const double W = g_Layout ? g_Layout->FRAME_WIDTH : frame.width;
    const double H = g_Layout ? g_Layout->FRAME_HEIGHT : frame.height;
    const double w = designed.width, h = designed.height;
    double kx = W / w;
    double ky = H / h;
    echoDebug("scaleX: " + num(kx));
    echoDebug("scaleY: " + num(ky));
    // Narrow frames scale by width alone and leave bands above and below: a 1136x640 design on
    // 1024x768 becomes about 577 high, with an offset near 95.5.
    if (narrow) ky = kx;

    if (!noCenter) {
        double ox = (W - w * kx) / 2;
        double oy = (H - h * ky) / 2;
        root->setPosition(static_cast<float>(ox), static_cast<float>(oy));
        echoDebug("scaled size: " + num(w * kx) + " x " + num(h * ky) + ", offset: " + num(ox) + ", " + num(oy));
    }
    root->setScale(static_cast<float>(kx), static_cast<float>(ky));
    if (!narrow) {
        // Cancels the root's horizontal stretch for each child: 1136x640 on 1280x640 gives kx
        // 1.127 and keep 0.8875, so children end at 1.
        const float keep = static_cast<float>(ky / kx);
        for (const auto& child : root->getChildren()) child->setScaleX(child->getScaleX() * keep);
    }
    return out;
}

engine::Node* LoadWndLayout(engine::Node& owner, const std::string& path, engine::RefPtr<engine::LayoutReader>& reader) {
    LayoutLoadResult loaded = LayoutLoader(path, engine::LayoutReader::create().get(), false, "");
    if (!loaded) return nullptr;
    // Set only on success; after a failure the caller's reader is unchanged. The returned pointer
    // holds no reference, so it relies on owner keeping the child.
    reader = loaded.reader;
    owner.addChild(loaded.root.get());
    return loaded.root.get();
}
