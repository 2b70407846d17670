/*
 * Reads a JSON sprite sheet, checks all of it against its image, and puts its frames into the
 * Director's sprite-frame cache. Control runs one way through load: parse the sheet, choose the
 * image, get the texture, collect the frames in a pending list, then add them and mark the sheet
 * as loaded. The helpers before load deal with paths, number arrays and logged failures.
 */
#include "engine/SpriteSheet.hpp"

#include <nlohmann/json.hpp>
#include <optional>

#include <vector>

#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Log.hpp"
#include "engine/Texture.hpp"
#include "protocol/kqJsonLimit.hpp"

namespace engine::SpriteSheet {

namespace {

// The length must match exactly and every element must be a number, since get<float>() throws on
// other JSON types.
bool numbers(const nlohmann::json& j, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (auto& v : j)
        if (!v.is_number()) return false;
    return true;
}

std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Only a dot after the last slash counts as an extension: "ui/a.plist" gives "ui/a.png", while
// "ui.v2/a" gives "ui.v2/a.png".
std::string withPngExtension(const std::string& path) {
    auto slash = path.rfind('/');
    auto dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".png";
    return path.substr(0, dot) + ".png";
}

struct PendingFrame {
    std::string name;
    Rect rect;
    Vec2 offset;
    Size sourceSize;
};

bool fail(const std::string& path, const std::string& why) {
    logLine("SpriteSheet: " + path + ": " + why);
    return false;
}

}  // namespace

bool load(const std::string& path) {
    auto* director = Director::getInstance();
    auto* frames = director->getSpriteFrameCache();
    if (frames->isSheetLoaded(path)) return true;
    auto* files = director->getFileUtils();
    auto text = files->getStringFromFile(path);
    if (!text) return fail(path, "cannot read the sheet");
    kqJsonError error = kqJsonError::None;
    std::optional<nlohmann::json> parsed = kqParseJson<nlohmann::json>(*text, &error);
    if (!parsed) return fail(path, std::string("not a sheet: ") + kqJsonErrorText(error));
    nlohmann::json& j = *parsed;
    if (!j.is_object()) return fail(path, "not a sheet (JSON object expected)");
    auto fr = j.find("frames");
    if (fr == j.end() || !fr->is_object()) return fail(path, "no \"frames\" object");

    std::string image;
    if (auto t = j.find("texture"); t != j.end()) {
        if (!t->is_string() || t->get<std::string>().empty()) return fail(path, "\"texture\" must be a file name");
        std::string name = t->get<std::string>();
        std::string beside = folderOf(path) + name;
        // addImage logs a missing file, so the place beside the sheet is asked about first and a
        // plain miss there stays quiet.
        if (FileUtils::isSafeRelativePath(beside) && files->isFileExist(beside)) image = beside;
        else image = name;
    } else {
        image = withPngExtension(path);
    }
    auto texture = director->getTextureCache()->addImage(image);
    if (!texture) return fail(path, "cannot read its image " + image);
    Size texSize = texture->getContentSize();

    // Everything is checked before anything is added, so a bad sheet adds nothing.
    std::vector<PendingFrame> pending;
    for (auto it = fr->begin(); it != fr->end(); ++it) {
        const auto& f = it.value();
        // The order of these tests matters: f is const, and operator[] on a const JSON object must
        // not be given a missing key.
        if (!f.is_object() || !f.contains("rect") || !numbers(f["rect"], 4))
            return fail(path, "frame \"" + it.key() + "\" needs \"rect\": [x, y, width, height]");
        PendingFrame p;
        p.name = it.key();
        const auto& r = f["rect"];
        p.rect = Rect(r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>());
        // Edges may touch the image's border: in an image 80 pixels wide, x 40 with width 40 ends
        // at 80 and passes, while x 41 ends at 81 and fails.
        if (p.rect.size.width <= 0 || p.rect.size.height <= 0 || p.rect.minX() < 0 || p.rect.minY() < 0 ||
            p.rect.maxX() > texSize.width || p.rect.maxY() > texSize.height)
            return fail(path, "frame \"" + p.name + "\" lies outside its image " + image);
        if (f.contains("offset")) {
            if (!numbers(f["offset"], 2)) return fail(path, "frame \"" + p.name + "\": \"offset\" is [x, y]");
            p.offset = {f["offset"][0].get<float>(), f["offset"][1].get<float>()};
        }
        if (f.contains("sourceSize")) {
            if (!numbers(f["sourceSize"], 2))
                return fail(path, "frame \"" + p.name + "\": \"sourceSize\" is [width, height]");
            p.sourceSize = {f["sourceSize"][0].get<float>(), f["sourceSize"][1].get<float>()};
        }
        pending.push_back(p);
    }
    for (auto& p : pending) {
        auto frame = SpriteFrame::create(texture.get(), p.rect, false, p.offset, p.sourceSize);
        frames->addSpriteFrame(frame.get(), p.name);
        // A name that an earlier sheet also used now belongs to this one, so removing the earlier
        // sheet leaves the frame in place.
        frames->noteSheet(p.name, path);
    }
    // Every failure returns before this mark, so a sheet that failed is read again on the next
    // call.
    frames->markSheetLoaded(path);
    return true;
}

}  // namespace engine::SpriteSheet
