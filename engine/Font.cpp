#include "engine/Font.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Log.hpp"
#include "engine/Media.hpp"
#include "engine/Renderer.hpp"

namespace engine::font {

namespace {

const char* const kFontDir = "/usr/share/fonts/truetype/dejavu/";
const char* const kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

media::FontLibrary* g_library = nullptr;
bool g_failed = false;

struct FontKey {
    std::string file;
    int pixels;
    bool operator<(const FontKey& o) const { return std::tie(file, pixels) < std::tie(o.file, o.pixels); }
};
using Face = media::FontFace;
std::map<FontKey, std::unique_ptr<Face>>& fontCache() {
    static std::map<FontKey, std::unique_ptr<Face>> cache;
    return cache;
}
// The bytes of each font file opened, read once: a face opened from memory reads its tables
// without a system call for each (about a thousand seeks and reads a face from the file), and
// the sizes of one file share them. Kept until every face is closed.
std::map<std::string, std::string>& fontBytes() {
    static std::map<std::string, std::string> bytes;
    return bytes;
}
// Names already reported as falling back, so a label drawn every frame logs once.
std::set<std::string>& reportedNames() {
    static std::set<std::string> names;
    return names;
}
std::map<std::string, std::string>& resolvedCache() {
    static std::map<std::string, std::string> cache;
    return cache;
}

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool looksLikeFontFile(const std::string& name) {
    std::string l = lower(name);
    return endsWith(l, ".ttf") || endsWith(l, ".otf") || endsWith(l, ".ttc");
}

bool regularFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

int pixelSizeOf(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

Face* openFont(const std::string& fontName, float size) {
    if (!init()) return nullptr;
    FontKey key{resolveFontFile(fontName), pixelSizeOf(size)};
    auto& cache = fontCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    std::string& bytes = fontBytes()[key.file];
    if (bytes.empty()) {
        std::ifstream in(key.file, std::ios::binary | std::ios::ate);
        const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
        if (size > 0) {
            bytes.resize(static_cast<size_t>(size));
            in.seekg(0);
            if (!in.read(bytes.data(), size)) bytes.clear();
        }
    }
    std::string why;
    std::unique_ptr<Face> f = g_library->open(key.file, bytes, key.pixels, why);
    // A failure is remembered too, so it is not retried every frame.
    if (!f) logLine("Font: cannot open " + key.file + ": " + why);
    return (cache[key] = std::move(f)).get();
}

// Byte length of the UTF-8 sequence that starts with `lead`; a stray byte counts as one.
size_t sequenceLength(const std::string& s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = 1;
    if (c >= 0xF0 && c <= 0xF7) n = 4;
    else if (c >= 0xE0) n = 3;
    else if (c >= 0xC0) n = 2;
    if (n == 1 || i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

uint32_t codePointAt(const std::string& s, size_t i, size_t len) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (len == 1) return c;
    uint32_t cp = c & (0xFF >> (len + 1));
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

bool isCombiningMark(uint32_t cp) {
    return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) || (cp >= 0x1DC0 && cp <= 0x1DFF) ||
           (cp >= 0x20D0 && cp <= 0x20FF) || (cp >= 0xFE20 && cp <= 0xFE2F);
}

// Splits a text into user-visible characters: one UTF-8 sequence plus the combining marks
// that follow it, so a break never separates a letter from its accents.
std::vector<std::string> clusters(const std::string& s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        size_t len = sequenceLength(s, i);
        size_t j = i + len;
        while (j < s.size()) {
            size_t l2 = sequenceLength(s, j);
            if (!isCombiningMark(codePointAt(s, j, l2))) break;
            j += l2;
        }
        out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

int lineWidth(Face* f, const std::string& line) { return line.empty() ? 0 : f->lineWidth(line); }

// A word wider than the line: as many characters as fit go on each line (at least one).
void breakLongWord(Face* f, const std::string& word, int wrap, std::vector<std::string>& lines,
                   std::string& current) {
    for (const auto& ch : clusters(word)) {
        std::string candidate = current + ch;
        if (!current.empty() && lineWidth(f, candidate) > wrap) {
            lines.push_back(current);
            current = ch;
        } else {
            current = std::move(candidate);
        }
    }
}

void wrapParagraph(Face* f, const std::string& para, int wrap, std::vector<std::string>& lines) {
    if (wrap <= 0 || lineWidth(f, para) <= wrap) {
        lines.push_back(para);
        return;
    }
    // Words with the blanks before them; a line that breaks drops the blanks at the break.
    std::string current;
    size_t i = 0;
    while (i < para.size()) {
        size_t spaceEnd = i;
        while (spaceEnd < para.size() && para[spaceEnd] == ' ') ++spaceEnd;
        size_t wordEnd = spaceEnd;
        while (wordEnd < para.size() && para[wordEnd] != ' ') ++wordEnd;
        std::string blanks = para.substr(i, spaceEnd - i);
        std::string word = para.substr(spaceEnd, wordEnd - spaceEnd);
        i = wordEnd;
        std::string candidate = current + blanks + word;
        if (lineWidth(f, candidate) <= wrap) {
            current = std::move(candidate);
            continue;
        }
        // Blanks that end the paragraph and do not fit are dropped, not a line of their own.
        if (word.empty()) continue;
        if (current.empty()) {
            // Blanks that open a paragraph are kept, as the writer put them.
            word = blanks + word;
        } else {
            lines.push_back(current);
            current.clear();
        }
        if (lineWidth(f, word) <= wrap) current = word;
        else breakLongWord(f, word, wrap, lines, current);
    }
    lines.push_back(current);
}

void blendPixel(uint8_t* dst, Color4B c, unsigned coverage) {
    unsigned sa = c.a * coverage / 255;
    if (sa == 0) return;
    unsigned da = dst[3];
    unsigned outA = sa + da * (255 - sa) / 255;
    if (outA == 0) return;
    auto mix = [&](uint8_t src, uint8_t d) {
        return static_cast<uint8_t>((src * sa + d * da * (255 - sa) / 255) / outA);
    };
    dst[0] = mix(c.r, dst[0]);
    dst[1] = mix(c.g, dst[1]);
    dst[2] = mix(c.b, dst[2]);
    dst[3] = static_cast<uint8_t>(outA);
}

// Draws a rendered line's coverage in a colour at (x, y) of the image.
void composite(TextImage& img, const Face::Coverage& s, int x, int y, Color4B color) {
    for (int row = 0; row < s.height; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= img.height) continue;
        const uint8_t* src = s.alpha.data() + static_cast<size_t>(row) * s.width;
        for (int col = 0; col < s.width; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= img.width) continue;
            unsigned cov = src[col];
            if (cov) blendPixel(&img.pixels[(static_cast<size_t>(ty) * img.width + tx) * 4], color, cov);
        }
    }
}

void drawLine(TextImage& img, Face* f, const std::string& line, int x, int y, Color4B color, int outline) {
    if (line.empty()) return;
    composite(img, f->render(line, outline), x - outline, y - outline, color);
}

}  // namespace

bool init() {
    if (g_library) return true;
    if (g_failed) return false;
    std::string why;
    g_library = media::startFonts(why);
    if (!g_library) {
        logLine("Font: no font library: " + why);
        g_failed = true;
        return false;
    }
    // Fonts stay open for the whole run; close them at exit so that nothing of the font
    // library is left behind (the caches are made first, so they outlive this handler).
    fontBytes();
    fontCache();
    resolvedCache();
    reportedNames();
    std::atexit([] {
        clearCache();
        g_library->shutdown();
    });
    return true;
}

std::string resolveFontFile(const std::string& font) {
    // A relative file is found through the search paths, which may change: they are part
    // of what the answer is remembered under.
    std::string key = font;
    Director* director = Director::peekInstance();
    if (looksLikeFontFile(font) && (font.empty() || font[0] != '/') && director) {
        auto* files = director->getFileUtils();
        for (auto& r : files->getResourceRoots()) key += "\n" + r;
        for (auto& sp : files->getSearchPaths()) key += "\n" + sp;
    }
    auto& cache = resolvedCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::string found;
    if (looksLikeFontFile(font)) {
        if (!font.empty() && font[0] == '/') {
            // Absolute paths only into the system's font folder: a name from data never
            // opens an arbitrary file.
            if (font.rfind("/usr/share/fonts/", 0) == 0 && font.find("..") == std::string::npos &&
                regularFile(font))
                found = font;
        } else if (director && FileUtils::isSafeRelativePath(font)) {
            if (auto full = director->getFileUtils()->fullPathForFilename(font)) found = *full;
        }
    } else {
        // The families we ship with; anything else is shown in DejaVu Sans.
        static const std::pair<const char*, const char*> families[] = {
            {"dejavu sans", "DejaVuSans.ttf"},           {"dejavusans", "DejaVuSans.ttf"},
            {"dejavu sans bold", "DejaVuSans-Bold.ttf"}, {"dejavusans-bold", "DejaVuSans-Bold.ttf"},
            {"dejavu sans mono", "DejaVuSansMono.ttf"},  {"dejavu serif", "DejaVuSerif.ttf"},
        };
        std::string l = lower(font);
        for (auto& [name, file] : families)
            if (l == name && regularFile(std::string(kFontDir) + file)) found = std::string(kFontDir) + file;
    }
    if (found.empty()) {
        found = lower(font).find("bold") != std::string::npos ? kBold : kRegular;
        if (!font.empty() && looksLikeFontFile(font) && reportedNames().insert(font).second)
            logLine("Font: " + font + " not found, using " + found);
    }
    cache[key] = found;
    return found;
}

std::vector<std::string> breakLines(const std::string& text, const std::string& fontName, float size,
                                    float wrapWidth) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    Face* f = openFont(fontName, size);
    int wrap = wrapWidth > 0 ? static_cast<int>(std::floor(wrapWidth)) : 0;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (f) wrapParagraph(f, para, wrap, lines);
        else lines.push_back(para);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

TextMetrics measureText(const std::string& text, const std::string& fontName, float size, float wrapWidth) {
    TextMetrics m;
    if (text.empty()) return m;
    auto lines = breakLines(text, fontName, size, wrapWidth);
    m.lines = static_cast<int>(lines.size());
    Face* f = openFont(fontName, size);
    if (!f) {
        // No font at all: a rough estimate keeps layouts usable, and the log says why.
        size_t longest = 0;
        for (auto& l : lines) longest = std::max(longest, clusters(l).size());
        m.size = {static_cast<float>(longest) * size * 0.5f, static_cast<float>(m.lines) * size};
        return m;
    }
    int widest = 0;
    for (auto& l : lines) widest = std::max(widest, lineWidth(f, l));
    m.size = {static_cast<float>(widest), static_cast<float>(m.lines * f->lineSkip())};
    return m;
}

// The stroke's width in whole pixels; a stroke asked for is at least one pixel wide.
static int outlineOf(const DrawCommand& cmd) {
    return cmd.stroke && cmd.strokeSize > 0 ? std::max(1, static_cast<int>(std::lround(cmd.strokeSize))) : 0;
}

int marginOf(const DrawCommand& cmd) {
    int outline = outlineOf(cmd);
    int shadowReach = cmd.shadow ? static_cast<int>(std::ceil(std::max(std::fabs(cmd.shadowOffset.x),
                                                                       std::fabs(cmd.shadowOffset.y))))
                                 : 0;
    return outline + shadowReach;
}

TextImage rasterize(const DrawCommand& cmd) {
    TextImage img;
    Face* f = openFont(cmd.font, cmd.fontSize);
    auto lines = breakLines(cmd.text, cmd.font, cmd.fontSize, cmd.wrapWidth);
    int skip = f ? f->lineSkip() : pixelSizeOf(cmd.fontSize);

    int boxW = static_cast<int>(std::ceil(cmd.localRect.size.width));
    int boxH = static_cast<int>(std::ceil(cmd.localRect.size.height));
    std::vector<int> widths;
    int widest = 0;
    for (auto& l : lines) {
        widths.push_back(f ? lineWidth(f, l) : 0);
        widest = std::max(widest, widths.back());
    }
    int blockH = static_cast<int>(lines.size()) * skip;
    if (boxW <= 0 || boxH <= 0) {
        boxW = widest;
        boxH = blockH;
    }
    int outline = outlineOf(cmd);
    img.margin = marginOf(cmd);
    img.width = boxW + 2 * img.margin;
    img.height = boxH + 2 * img.margin;
    img.pixels.assign(static_cast<size_t>(img.width) * img.height * 4, 0);
    if (!f || lines.empty() || boxW <= 0 || boxH <= 0) return img;

    int top = 0;
    if (cmd.valign == TextVAlign::Center) top = (boxH - blockH) / 2;
    else if (cmd.valign == TextVAlign::Bottom) top = boxH - blockH;

    // What lies outside the box is cut off, as the label's box promises; the margin only
    // holds the stroke and shadow of text inside it.
    auto lineX = [&](size_t i) {
        if (cmd.align == TextAlign::Center) return (boxW - widths[i]) / 2;
        if (cmd.align == TextAlign::Right) return boxW - widths[i];
        return 0;
    };
    Color4B fill{cmd.color.r, cmd.color.g, cmd.color.b, 255};
    int sdx = static_cast<int>(std::lround(cmd.shadowOffset.x));
    int sdy = -static_cast<int>(std::lround(cmd.shadowOffset.y));  // y up in the engine, down in the image
    for (size_t i = 0; i < lines.size(); ++i) {
        int x = img.margin + lineX(i);
        int y = img.margin + top + static_cast<int>(i) * skip;
        if (y >= img.margin + boxH || y + skip <= img.margin) continue;
        if (cmd.shadow) drawLine(img, f, lines[i], x + sdx, y + sdy, cmd.shadowColor, outline);
        if (outline) drawLine(img, f, lines[i], x, y, cmd.strokeColor, outline);
        drawLine(img, f, lines[i], x, y, fill, 0);
    }
    return img;
}

void clearCache() {
    fontCache().clear();
    fontBytes().clear();
    resolvedCache().clear();
    reportedNames().clear();
}

}  // namespace engine::font
