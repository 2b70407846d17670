#include "engine/Renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Font.hpp"
#include "engine/Node.hpp"
#include "engine/Texture.hpp"

namespace engine {

void Renderer::pushClip(const Rect& world) {
    if (m_clips.empty()) m_clips.push_back(world);
    else m_clips.push_back(m_clips.back().intersection(world));
}

void Renderer::popClip() {
    if (!m_clips.empty()) m_clips.pop_back();
}

std::optional<Rect> Renderer::currentClip() const {
    if (m_clips.empty()) return std::nullopt;
    return m_clips.back();
}

bool Renderer::isClippedOut(const Rect& world) const {
    if (m_clips.empty()) return false;
    const Rect& c = m_clips.back();
    return c.size.width <= 0 || c.size.height <= 0 || !c.intersects(world);
}

void Renderer::fillFrame(Color4B, Size) {}

void Renderer::fillFrom(DrawCommand& cmd, const Node* node, const AffineTransform& toWorld, Size size) const {
    cmd.node = node;
    cmd.nodeKind = node->kindName();
    cmd.tag = node->getTag();
    cmd.name = node->getName();
    cmd.toWorld = toWorld;
    cmd.localRect = Rect(0, 0, size.width, size.height);
    cmd.worldRect = toWorld.applyRect(cmd.localRect);
    cmd.clip = currentClip();
    Color3B c = node->getDisplayedColor();
    cmd.color = {c.r, c.g, c.b, node->getDisplayedOpacity()};
}

DrawCommand Renderer::commandFor(DrawCommand::Kind kind, const Node* node, const AffineTransform& toWorld,
                                 Size size) const {
    DrawCommand cmd;
    cmd.kind = kind;
    fillFrom(cmd, node, toWorld, size);
    return cmd;
}

float coveredArea(const AffineTransform& toWorld, const Rect& local, const Rect& bounds) {
    if (local.size.width <= 0 || local.size.height <= 0 || bounds.size.width <= 0 || bounds.size.height <= 0) return 0;
    // The placed rectangle is a parallelogram: cut it by the four sides of the bounds in turn,
    // then take the area of what is left.
    // Four cuts of a four-sided shape leave at most eight corners.
    struct Polygon {
        Vec2 p[8];
        size_t n = 0;
    } poly;
    poly.p[0] = toWorld.apply({local.minX(), local.minY()});
    poly.p[1] = toWorld.apply({local.maxX(), local.minY()});
    poly.p[2] = toWorld.apply({local.maxX(), local.maxY()});
    poly.p[3] = toWorld.apply({local.minX(), local.maxY()});
    poly.n = 4;
    auto cut = [&poly](auto inside, auto cross) {
        Polygon out;
        for (size_t i = 0; i < poly.n; ++i) {
            const Vec2 a = poly.p[i], b = poly.p[(i + 1) % poly.n];
            if (inside(a)) out.p[out.n++] = a;
            if (inside(a) != inside(b)) out.p[out.n++] = cross(a, b);
        }
        poly = out;
    };
    auto atX = [](float x) {
        return [x](Vec2 a, Vec2 b) { return Vec2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    };
    auto atY = [](float y) {
        return [y](Vec2 a, Vec2 b) { return Vec2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    };
    const float x0 = bounds.minX(), x1 = bounds.maxX(), y0 = bounds.minY(), y1 = bounds.maxY();
    cut([x0](Vec2 p) { return p.x >= x0; }, atX(x0));
    cut([x1](Vec2 p) { return p.x <= x1; }, atX(x1));
    cut([y0](Vec2 p) { return p.y >= y0; }, atY(y0));
    cut([y1](Vec2 p) { return p.y <= y1; }, atY(y1));
    float twice = 0;
    for (size_t i = 0; i < poly.n; ++i) {
        const Vec2 a = poly.p[i], b = poly.p[(i + 1) % poly.n];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

bool paintsOver(const DrawCommand& cmd) {
    if (cmd.color.a != 255 || std::fabs(cmd.toWorld.b) > 1e-6f || std::fabs(cmd.toWorld.c) > 1e-6f) return false;
    switch (cmd.kind) {
        case DrawCommand::Kind::Rect: return !(cmd.hasHole && cmd.holeRadius > 0);
        case DrawCommand::Kind::Image: return cmd.texture && !cmd.maskTexture && cmd.texture->isOpaque();
        case DrawCommand::Kind::Text: return false;
    }
    return false;
}

namespace {

// Whole pixels of the screen, x right and y down from its top-left corner, as the renderer's
// clip takes them: [x0, x1) by [y0, y1).
struct PixelRect {
    long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool contains(const PixelRect& o) const { return x0 <= o.x0 && y0 <= o.y0 && x1 >= o.x1 && y1 >= o.y1; }
    PixelRect meet(const PixelRect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    long area() const { return empty() ? 0 : (x1 - x0) * (y1 - y0); }
    bool operator==(const PixelRect&) const = default;
};

// The pixels a clip lets through, rounded as the window backend rounds it.
PixelRect clipPixels(const Rect& clip, float height) {
    return {std::lround(clip.minX()), std::lround(height - clip.maxY()), std::lround(clip.maxX()),
            std::lround(height - clip.minY())};
}

// Every pixel the command may touch: its bounds rounded outwards. A text's picture reaches past
// its box by its stroke and shadow, and one pixel more for the box rounded up.
PixelRect touchedPixels(const DrawCommand& cmd, float height) {
    Rect local = cmd.localRect;
    if (cmd.kind == DrawCommand::Kind::Text) {
        const float m = static_cast<float>(font::marginOf(cmd) + 1);
        local = Rect(local.minX() - m, local.minY() - m, local.size.width + 2 * m, local.size.height + 2 * m);
    }
    const Rect w = cmd.toWorld.applyRect(local);
    return {static_cast<long>(std::floor(w.minX())), static_cast<long>(std::floor(height - w.maxY())),
            static_cast<long>(std::ceil(w.maxX())), static_cast<long>(std::ceil(height - w.minY()))};
}

// The pixels an unturned command surely paints: those whose centres lie inside its bounds.
PixelRect paintedPixels(const DrawCommand& cmd, float height) {
    const Rect w = cmd.toWorld.applyRect(cmd.localRect);
    return {static_cast<long>(std::ceil(w.minX())), static_cast<long>(std::ceil(height - w.maxY())),
            static_cast<long>(std::floor(w.maxX())), static_cast<long>(std::floor(height - w.minY()))};
}

// Where a pixel's centre samples an unturned picture, in texels from its top-left corner, as the
// window backend maps the texture's rectangle onto the command's local one; and back.
struct TexelMap {
    TexelMap(const DrawCommand& c, float frameHeight)
        : cmd(c), m(c.toWorld), local(c.localRect), height(frameHeight), tw(c.texture->getPixelsWide()),
          th(c.texture->getPixelsHigh()), src(c.textureRect) {
        if (src.size.width <= 0 || src.size.height <= 0) src = Rect(0, 0, static_cast<float>(tw), static_cast<float>(th));
    }
    float x(long px) const {
        float f = ((static_cast<float>(px) + 0.5f - m.tx) / m.a - local.minX()) / local.size.width;
        if (cmd.flipX) f = 1 - f;
        return src.minX() + f * src.size.width;
    }
    float y(long py) const {
        float f = ((height - static_cast<float>(py) - 0.5f - m.ty) / m.d - local.minY()) / local.size.height;
        if (!cmd.flipY) f = 1 - f;
        return src.minY() + f * src.size.height;
    }
    // The pixel column whose centre samples the texel column u.
    float pixelX(float u) const {
        float f = (u - src.minX()) / src.size.width;
        if (cmd.flipX) f = 1 - f;
        return m.a * (local.minX() + f * local.size.width) + m.tx - 0.5f;
    }
    const DrawCommand& cmd;
    const AffineTransform& m;
    const Rect& local;
    float height;
    int tw, th;
    Rect src;
};

// The texels a sample between a and b may read, filtered or not, one more on each side for
// rounding: [first, last], within the picture.
std::pair<int, int> texelSpan(float a, float b, int size) {
    const float lo = std::min(a, b), hi = std::max(a, b);
    return {std::clamp(static_cast<int>(std::floor(lo - 1)), 0, size - 1),
            std::clamp(static_cast<int>(std::floor(hi + 1)), 0, size - 1)};
}

// Of the pixels `within` (which an unturned picture at full opacity paints), the band of rows
// across all of its columns where every texel a pixel may sample, filtered or not, is opaque.
PixelRect opaqueBand(const DrawCommand& cmd, const PixelRect& within, float height) {
    const Texture& t = *cmd.texture;
    const TexelMap map(cmd, height);
    const int tw = map.tw, th = map.th;
    const Rect& src = map.src;
    // Plain names, not a structured binding: the lambda below reads them, which clang 14
    // does not allow of a binding.
    const auto span = texelSpan(map.x(within.x0), map.x(within.x1 - 1), tw);
    const int c0 = span.first, c1 = span.second;
    const std::vector<Texture::Run>& runs = t.opaqueRuns();
    // A mask is stretched over the picture's rectangle (read mirrored where the picture is
    // flipped), and a texel shows as opaque only where both are.
    const Texture* mask = cmd.maskTexture;
    const int mw = mask ? mask->getPixelsWide() : 0, mh = mask ? mask->getPixelsHigh() : 0;
    auto maskAt = [](float texel, float first, float size, bool flip, int maskSize) {
        float f = (texel - first + 0.5f) / size;
        if (flip) f = 1 - f;
        return std::clamp(static_cast<int>(f * static_cast<float>(maskSize)), 0, maskSize - 1);
    };
    int m0 = 0, m1 = 0;
    if (mask) {
        m0 = maskAt(static_cast<float>(c0), src.minX(), src.size.width, cmd.flipX, mw);
        m1 = maskAt(static_cast<float>(c1), src.minX(), src.size.width, cmd.flipX, mw);
        if (m0 > m1) std::swap(m0, m1);
    }
    auto rowCovered = [&](long py) {
        const float v = map.y(py);
        const auto [r0, r1] = texelSpan(v, v, th);
        for (int r = r0; r <= r1; ++r) {
            if (runs[r].first > c0 || runs[r].end <= c1) return false;
            if (!mask) continue;
            const Texture::Run& m = mask->opaqueRuns()[maskAt(static_cast<float>(r), src.minY(), src.size.height, cmd.flipY, mh)];
            if (m.first > m0 || m.end <= m1) return false;
        }
        return true;
    };
    PixelRect best{within.x0, within.y0, within.x1, within.y0};
    for (long y = within.y0; y < within.y1;) {
        if (!rowCovered(y)) {
            ++y;
            continue;
        }
        long end = y + 1;
        while (end < within.y1 && rowCovered(end)) ++end;
        if (end - y > best.y1 - best.y0) best.y0 = y, best.y1 = end;
        y = end;
    }
    return best;
}

// A draw of a picture seen through in places, cut into bands of rows, each narrowed to the
// columns where the picture shows anything (as the city's round ground does): outside them a
// draw changes no pixel. No bands when nothing shows; nothing when it is not worth the cutting.
std::optional<std::vector<PixelRect>> shownBands(const DrawCommand& cmd, const PixelRect& left, float height) {
    constexpr long kBandRows = 32, kWorthCutting = 32 * 1024;  // pixels
    if (cmd.kind != DrawCommand::Kind::Image || !cmd.texture || left.area() < kWorthCutting ||
        std::fabs(cmd.toWorld.b) > 1e-6f || std::fabs(cmd.toWorld.c) > 1e-6f || cmd.localRect.size.width <= 0 ||
        cmd.localRect.size.height <= 0 || cmd.texture->getPixelsWide() <= 0 || cmd.texture->getPixelsHigh() <= 0 ||
        cmd.texture->isOpaque())
        return std::nullopt;
    const TexelMap map(cmd, height);
    const std::vector<Texture::Run>& spans = cmd.texture->shownSpans();
    std::vector<PixelRect> bands;
    for (long y = left.y0; y < left.y1; y += kBandRows) {
        const long end = std::min(left.y1, y + kBandRows);
        const auto [r0, r1] = texelSpan(map.y(y), map.y(end - 1), map.th);
        int first = map.tw, last = -1;
        for (int r = r0; r <= r1; ++r)
            if (spans[r].end > spans[r].first) first = std::min(first, spans[r].first), last = std::max(last, spans[r].end - 1);
        if (last < first) continue;
        // The pixels whose samples may read those texels, and one more on each side.
        const float a = map.pixelX(static_cast<float>(first) - 1.5f), b = map.pixelX(static_cast<float>(last) + 2.5f);
        const PixelRect band = PixelRect{static_cast<long>(std::floor(std::min(a, b))) - 1, y,
                                         static_cast<long>(std::ceil(std::max(a, b))) + 2, end}
                                   .meet(left);
        if (band.empty()) continue;
        if (!bands.empty() && bands.back().x0 == band.x0 && bands.back().x1 == band.x1 && bands.back().y1 == band.y0)
            bands.back().y1 = band.y1;
        else
            bands.push_back(band);
    }
    return bands;
}

// The pixels of `within` that the command surely paints over whatever lay there, as one
// rectangle; empty when it hides nothing.
PixelRect coverOf(const DrawCommand& cmd, const PixelRect& within, float height) {
    if (cmd.color.a != 255 || std::fabs(cmd.toWorld.b) > 1e-6f || std::fabs(cmd.toWorld.c) > 1e-6f ||
        cmd.localRect.size.width <= 0 || cmd.localRect.size.height <= 0)
        return {};
    const PixelRect painted = paintedPixels(cmd, height).meet(within);
    if (painted.empty() || cmd.kind == DrawCommand::Kind::Text) return {};
    if (cmd.kind == DrawCommand::Kind::Rect) return cmd.hasHole && cmd.holeRadius > 0 ? PixelRect{} : painted;
    if (!cmd.texture || cmd.texture->getPixelsWide() <= 0 || cmd.texture->getPixelsHigh() <= 0) return {};
    if (cmd.maskTexture && (cmd.maskTexture->getPixelsWide() <= 0 || cmd.maskTexture->getPixelsHigh() <= 0)) return {};
    return paintsOver(cmd) ? painted : opaqueBand(cmd, painted, height);
}

// Cuts from `shown` the bands the cover lies across whole; true when it changed.
bool cutBands(PixelRect& shown, const PixelRect& cover) {
    const PixelRect before = shown;
    if (cover.x0 <= shown.x0 && cover.x1 >= shown.x1) {
        if (cover.y0 <= shown.y0 && cover.y1 > shown.y0) shown.y0 = std::min(cover.y1, shown.y1);
        if (cover.y1 >= shown.y1 && cover.y0 < shown.y1) shown.y1 = std::max(cover.y0, shown.y0);
    }
    if (cover.y0 <= shown.y0 && cover.y1 >= shown.y1) {
        if (cover.x0 <= shown.x0 && cover.x1 > shown.x0) shown.x0 = std::min(cover.x1, shown.x1);
        if (cover.x1 >= shown.x1 && cover.x0 < shown.x1) shown.x1 = std::max(cover.x0, shown.x0);
    }
    return !(shown == before);
}

}  // namespace

std::vector<ScreenDraw> visibleDraws(const std::vector<DrawCommand>& frame, Size screen, bool cut) {
    const float height = screen.height;
    const PixelRect whole{0, 0, std::lround(screen.width), std::lround(screen.height)};
    // The opaque rectangles of the draws after the one looked at, the largest kept.
    constexpr size_t kCovers = 16;
    std::vector<PixelRect> covers;
    std::vector<ScreenDraw> shown;
    for (size_t i = frame.size(); i-- > 0;) {
        const DrawCommand& cmd = frame[i];
        if (cmd.color.a == 0 || (cmd.kind == DrawCommand::Kind::Image && cmd.texture && cmd.texture->isClear()))
            continue;
        const PixelRect clip = cmd.clip ? clipPixels(*cmd.clip, height).meet(whole) : whole;
        if (clip.empty()) continue;
        // A command of no size is sized as it is drawn: it may touch anything its clip allows.
        const bool sized = cmd.localRect.size.width > 0 && cmd.localRect.size.height > 0;
        const PixelRect reach = sized ? touchedPixels(cmd, height).meet(clip) : clip;
        if (reach.empty()) continue;
        PixelRect left = reach;
        bool hidden = false;
        for (bool cut = true; cut && !hidden;) {
            cut = false;
            for (const PixelRect& c : covers) {
                if (c.contains(left)) {
                    hidden = true;
                    break;
                }
                cut = cutBands(left, c) || cut;
            }
            hidden = hidden || left.empty();
        }
        if (hidden) continue;
        auto clipOf = [height](const PixelRect& p) {
            return Rect(static_cast<float>(p.x0), height - static_cast<float>(p.y1), static_cast<float>(p.x1 - p.x0),
                        static_cast<float>(p.y1 - p.y0));
        };
        const std::optional<std::vector<PixelRect>> bands = cut ? shownBands(cmd, left, height) : std::nullopt;
        if (bands && bands->empty()) continue;
        if (bands && !(bands->size() == 1 && bands->front() == left)) {
            for (size_t b = bands->size(); b-- > 0;) shown.push_back({i, clipOf((*bands)[b])});
        } else {
            shown.push_back({i, cut && !(left == reach) ? std::optional<Rect>(clipOf(left)) : cmd.clip});
        }
        const PixelRect painted = coverOf(cmd, clip, height);
        if (painted.empty()) continue;
        // A cover inside the new one says nothing more; with the list full the smallest goes.
        std::erase_if(covers, [&](const PixelRect& c) { return painted.contains(c); });
        if (covers.size() == kCovers) {
            auto smallest = std::min_element(covers.begin(), covers.end(),
                                             [](const PixelRect& a, const PixelRect& b) { return a.area() < b.area(); });
            if (smallest->area() >= painted.area()) continue;
            covers.erase(smallest);
        }
        covers.push_back(painted);
    }
    std::reverse(shown.begin(), shown.end());
    return shown;
}

void KeptFrame::keep(std::vector<DrawCommand>& frame) {
    commands.clear();
    commands.swap(frame);
    textureVersions.resize(commands.size());
    maskVersions.resize(commands.size());
    for (size_t i = 0; i < commands.size(); ++i) {
        textureVersions[i] = commands[i].texture ? commands[i].texture->getVersion() : 0;
        maskVersions[i] = commands[i].maskTexture ? commands[i].maskTexture->getVersion() : 0;
    }
}

bool drawsAlike(const DrawCommand& x, unsigned textureVersion, unsigned maskVersion, const DrawCommand& y) {
    auto sameMatrix = [](const AffineTransform& m, const AffineTransform& n) {
        return m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx && m.ty == n.ty;
    };
    // The cheap members that differ most often first; then every member a backend reads.
    if (x.kind != y.kind || x.texture != y.texture || x.maskTexture != y.maskTexture || !sameMatrix(x.toWorld, y.toWorld) ||
        !(x.localRect == y.localRect) || !(x.color == y.color) || !(x.clip == y.clip))
        return false;
    if ((y.texture && y.texture->getVersion() != textureVersion) || (y.maskTexture && y.maskTexture->getVersion() != maskVersion))
        return false;
    return x.worldRect == y.worldRect && x.textureRect == y.textureRect && x.flipX == y.flipX && x.flipY == y.flipY &&
           x.gray == y.gray && x.highlighted == y.highlighted && x.smooth == y.smooth && x.hasHole == y.hasHole &&
           x.holeCenter == y.holeCenter && x.holeRadius == y.holeRadius && x.fontSize == y.fontSize &&
           x.wrapWidth == y.wrapWidth && x.boxHeight == y.boxHeight && x.align == y.align && x.valign == y.valign &&
           x.stroke == y.stroke && x.strokeColor == y.strokeColor && x.strokeSize == y.strokeSize && x.shadow == y.shadow &&
           x.shadowColor == y.shadowColor && x.shadowOffset == y.shadowOffset && x.text == y.text && x.font == y.font &&
           x.texturePath == y.texturePath && x.nodeKind == y.nodeKind;
}

namespace {

// What a command may touch of the screen `whole`: a command of no size is sized as it is drawn,
// so it may touch anything its clip allows.
PixelRect reachOf(const DrawCommand& cmd, const PixelRect& whole, float height) {
    const PixelRect clip = cmd.clip ? clipPixels(*cmd.clip, height).meet(whole) : whole;
    const bool sized = cmd.localRect.size.width > 0 && cmd.localRect.size.height > 0;
    return sized ? touchedPixels(cmd, height).meet(clip) : clip;
}

Rect worldOf(const PixelRect& p, float height) {
    return Rect(static_cast<float>(p.x0), height - static_cast<float>(p.y1), static_cast<float>(p.x1 - p.x0),
                static_cast<float>(p.y1 - p.y0));
}

// Merges rectangles whose joining adds little they did not cover, then the least wasteful
// pairs until only a few are left: each is a pass over the frame's draws.
void mergeAreas(std::vector<PixelRect>& areas) {
    constexpr long kSlack = 64 * 64;  // pixels a merge may add for nothing
    constexpr size_t kMost = 8, kMostMerged = 64;
    auto join = [](const PixelRect& a, const PixelRect& b) {
        return PixelRect{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
    };
    if (areas.size() > kMostMerged) {
        // Sparks all over the screen: one area round them all costs less than the merging.
        PixelRect all = areas.front();
        for (const PixelRect& a : areas) all = join(all, a);
        areas.assign(1, all);
        return;
    }
    auto waste = [&](const PixelRect& a, const PixelRect& b) {
        return join(a, b).area() - (a.area() + b.area() - a.meet(b).area());
    };
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < areas.size() && !merged; ++i)
            for (size_t j = i + 1; j < areas.size(); ++j)
                if (waste(areas[i], areas[j]) <= kSlack) {
                    areas[i] = join(areas[i], areas[j]);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
    }
    while (areas.size() > kMost) {
        size_t bi = 0, bj = 1;
        long best = waste(areas[0], areas[1]);
        for (size_t i = 0; i < areas.size(); ++i)
            for (size_t j = i + 1; j < areas.size(); ++j)
                if (long w = waste(areas[i], areas[j]); w < best) best = w, bi = i, bj = j;
        areas[bi] = join(areas[bi], areas[bj]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bj));
    }
}

}  // namespace

std::vector<Rect> changedAreas(const KeptFrame& before, const std::vector<DrawCommand>& after, Size screen) {
    const float height = screen.height;
    const PixelRect whole{0, 0, std::lround(screen.width), std::lround(screen.height)};
    const std::vector<DrawCommand>& old = before.commands;
    auto alike = [&](size_t i, size_t j) {
        return drawsAlike(old[i], before.textureVersions[i], before.maskVersions[i], after[j]);
    };
    // What both frames begin and end with, then a longest run of commands both have in the
    // same order in what lies between (most frames change a few commands, so it is short).
    const size_t n = old.size(), m = after.size();
    size_t head = 0, tail = 0;
    while (head < n && head < m && alike(head, head)) ++head;
    while (tail < n - head && tail < m - head && alike(n - 1 - tail, m - 1 - tail)) ++tail;
    const size_t on = n - head - tail, an = m - head - tail;
    std::vector<bool> oldKept(on, false), newKept(an, false);
    constexpr size_t kMostPairs = 256 * 256;
    if (on > 0 && an > 0 && on * an <= kMostPairs) {
        std::vector<uint16_t> run((on + 1) * (an + 1), 0);  // run[i * (an + 1) + j]: of old [i, on), new [j, an)
        auto at = [&](size_t i, size_t j) -> uint16_t& { return run[i * (an + 1) + j]; };
        for (size_t i = on; i-- > 0;)
            for (size_t j = an; j-- > 0;)
                at(i, j) = alike(head + i, head + j) ? static_cast<uint16_t>(at(i + 1, j + 1) + 1)
                                                     : std::max(at(i + 1, j), at(i, j + 1));
        for (size_t i = 0, j = 0; i < on && j < an;) {
            if (at(i, j) == at(i + 1, j)) ++i;
            else if (at(i, j) == at(i, j + 1)) ++j;
            else oldKept[i++] = newKept[j++] = true;
        }
    } else if (on == an) {
        for (size_t i = 0; i < on; ++i) oldKept[i] = newKept[i] = alike(head + i, head + i);
    }
    std::vector<PixelRect> areas;
    auto add = [&](const DrawCommand& cmd) {
        const PixelRect reach = reachOf(cmd, whole, height);
        if (!reach.empty()) areas.push_back(reach);
    };
    for (size_t i = 0; i < on; ++i)
        if (!oldKept[i]) add(old[head + i]);
    for (size_t j = 0; j < an; ++j)
        if (!newKept[j]) add(after[head + j]);
    mergeAreas(areas);
    std::vector<Rect> out;
    out.reserve(areas.size());
    for (const PixelRect& p : areas) out.push_back(worldOf(p, height));
    return out;
}

Rect touchedArea(const DrawCommand& cmd, Size screen) {
    const PixelRect whole{0, 0, std::lround(screen.width), std::lround(screen.height)};
    const PixelRect reach = reachOf(cmd, whole, screen.height);
    return reach.empty() ? Rect() : worldOf(reach, screen.height);
}

void faceWordsForward(DrawCommand& cmd) {
    Texture* twin = cmd.texture ? cmd.texture->getMirrorTwin() : nullptr;
    if (!twin) return;
    const AffineTransform& m = cmd.toWorld;
    const bool turned = m.a * m.d - m.b * m.c < 0;
    if (turned == (cmd.flipX != cmd.flipY)) return;
    cmd.texture = twin;
    cmd.texturePath = twin->getKey();
}

void RecordingRenderer::fillFrame(Color4B color, Size frame) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Rect;
    cmd.nodeKind = "Fade";
    cmd.localRect = cmd.worldRect = Rect(0, 0, frame.width, frame.height);
    cmd.color = color;
    commands.push_back(cmd);
}

}  // namespace engine
