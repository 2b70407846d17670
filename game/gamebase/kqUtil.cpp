#include "game/gamebase/kqUtil.hpp"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/EditBox.hpp"
#include "engine/Label.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "native/kqGlobalUtil.hpp"

using Json = nlohmann::ordered_json;

namespace kqUtil {

namespace {

constexpr engine::ControlState kStates[] = {engine::ControlState::Normal, engine::ControlState::Highlighted,
                                            engine::ControlState::Disabled, engine::ControlState::Selected};

// Lua's floor division and modulo, so that a negative duration does not turn fields odd.
long long floorDiv(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
long long floorMod(long long a, long long b) { return a - floorDiv(a, b) * b; }

long long roundHalfUp(double seconds) { return static_cast<long long>(std::floor(seconds + 0.5)); }

std::string printfText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string printfText(const char* format, ...) {
    char buf[128];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    return buf;
}

struct ClockFields {
    long long hours, minutes, seconds;
};
ClockFields clockFields(double seconds) {
    const long long s = roundHalfUp(seconds);
    return {floorDiv(s, 3600), floorDiv(floorMod(s, 3600), 60), floorMod(s, 60)};
}

std::tm localTime(double timeStamp) {
    std::time_t t = static_cast<std::time_t>(std::floor(timeStamp));
    std::tm fields{};
    localtime_r(&t, &fields);
    return fields;
}

// "YYYY-MM-DD HH:MM:SS" as the server writes event times.
std::optional<std::tm> parseDateTime(std::string_view text, const char* who) {
    std::tm fields{};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    const std::string copy(text);
    char tail = 0;
    const int n = std::sscanf(copy.c_str(), "%d-%d-%d %d:%d:%d%c", &year, &month, &day, &hour, &minute, &second, &tail);
    if (n != 6) {
        echo(std::string(who) + ": not a date-time text: " + copy);
        return std::nullopt;
    }
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    return fields;
}

std::optional<int> twoDigits(std::string_view text, size_t at) {
    if (text.size() < at + 2) return std::nullopt;
    const char a = text[at], b = text[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return std::nullopt;
    return (a - '0') * 10 + (b - '0');
}

struct PassTime {
    long long hours, minutes;
};
PassTime passTime(double seconds) {
    const long long s = std::max<long long>(0, static_cast<long long>(std::floor(seconds)));
    return {std::min<long long>(s / 3600, 72), (s % 3600) / 60};
}

std::string text(int id, const std::vector<long long>& numbers) { return formatString(getStringTable(id), numbers); }

std::pair<bool, std::string> keepOnly(std::string_view text, bool letters) {
    std::string kept;
    for (char c : text) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (digit || c == '_' || (letters && letter)) kept += c;
    }
    const bool valid = kept.size() == text.size();
    return {valid, std::move(kept)};
}

std::mt19937_64& generator() {
    static std::mt19937_64 gen;
    static bool seeded = false;
    if (!seeded) {
        gen.seed(static_cast<uint64_t>(std::floor(os_timenow())));
        seeded = true;
    }
    return gen;
}

// A uniform draw from 0 to span - 1, without the bias of a plain modulo.
uint64_t drawBelow(uint64_t span) {
    auto& gen = generator();
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t v;
    do {
        v = gen();
    } while (v >= limit);
    return v % span;
}

engine::RefPtr<engine::Sprite> maskedSprite(const std::string& image, const std::string& mask) {
    auto sprite = engine::Sprite::create(image);
    if (!sprite) return nullptr;
    if (!mask.empty())
        if (auto texture = createTexture(mask)) sprite->setMaskTexture(texture.get());
    return sprite;
}

}  // namespace

// ---- Hit tests and screen ------------------------------------------------------------------

bool hasVisibleParent(const engine::Node* node) { return node && node->isVisibleInTree(); }

bool PointInCtrlEx(const engine::Node* node, float x, float y) {
    if (!node) return false;
    engine::Vec2 local{x, y};
    if (const engine::Node* parent = node->getParent()) local = parent->convertToNodeSpace(local);
    return node->getBoundingBox().containsPoint(local);
}

bool PointInCtrl(const engine::Node* node, float x, float y) {
    if (!hasVisibleParent(node)) return false;
    return PointInCtrlEx(node, x, y);
}

engine::Size getScreenSize() {
    engine::Size size = engine::Director::getInstance()->getWinSize();
    if (g_Layout && g_Layout->isWHRatio4_3())
        size.height -= static_cast<float>(2 * g_Layout->fullScreenWndOffsetY());
    return size;
}

float getVisibleOriginX() { return 0; }

// ---- Windows and controls ------------------------------------------------------------------

void freeWnd(kqBaseWnd* wnd) {
    if (!wnd) return;
    engine::RefPtr<kqBaseWnd> hold(wnd);
    wnd->freeDestroy();
    if (g_MainScene) g_MainScene->forgetWnd(wnd);
}

engine::RefPtr<engine::EditBox> createEditBox(engine::Node* parent, const std::string& placeholder, int maxLength,
                                              const std::string& backgroundImage, float fontSize,
                                              engine::Color3B fontColor) {
    if (!parent) {
        echo("kqUtil.createEditBox: no parent to take the width from");
        return nullptr;
    }
    const engine::Size size{parent->getContentSize().width, 40};
    auto background = engine::Scale9Sprite::create(backgroundImage.empty() ? kDefaultEditBoxImage : backgroundImage);
    auto box = engine::EditBox::create(size, background.get());
    box->setPosition(0, 0);
    box->setAnchorPoint({0, 0});
    box->setFont(DefaultFontName, fontSize);
    box->setFontName(DefaultFontTypeName);
    box->setPlaceholderFontName(DefaultFontTypeName);
    box->setFontSize(25);
    box->setFontColor(fontColor);
    box->setPlaceHolder(placeholder);
    box->setPlaceholderFontColor({128, 128, 128});
    box->setMaxLength(maxLength);
    box->setReturnType(engine::KeyboardReturnType::Done);
    return box;
}

void setButtonTitle(engine::ControlButton* button, const std::string& title) {
    if (!button) return;
    for (engine::ControlState state : kStates) button->setTitleForState(title, state);
}

void scaleButtonBMTitle(engine::ControlButton* button, float scale) {
    if (!button) return;
    if (engine::Label* title = button->getTitleLabel()) title->setScale(scale);
    for (engine::ControlState state : kStates)
        if (engine::Label* title = button->getTitleLabelForState(state)) title->setScale(scale);
}

engine::RefPtr<engine::ProgressTimer> createProgressTimer(engine::Node* parent, const std::string& image) {
    if (!parent) return nullptr;
    auto sprite = engine::Sprite::create(image);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint({0, 0});
    auto bar = engine::ProgressTimer::create(sprite.get());
    if (!bar) return nullptr;
    bar->setType(engine::ProgressTimer::Type::Bar);
    bar->setAnchorPoint({0, 0});
    bar->setMidpoint({0, 1});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(100);
    const engine::Size outer = parent->getContentSize(), inner = sprite->getContentSize();
    bar->setPosition((outer.width - inner.width) / 2, (outer.height - inner.height) / 2);
    parent->addChild(bar.get());
    return bar;
}

// ---- Button-state pictures -----------------------------------------------------------------

void setNormalSprite(engine::ControlButton* button, const std::string& image, const std::string& mask) {
    if (!button) return;
    if (auto sprite = maskedSprite(image, mask)) setNormalSpriteEx(button, sprite.get());
}

void setHighlightSprite(engine::ControlButton* button, const std::string& image, const std::string& mask) {
    if (!button) return;
    if (auto sprite = maskedSprite(image, mask)) setHighlightSpriteEx(button, sprite.get());
}

void setDisableSprite(engine::ControlButton* button, const std::string& image, const std::string& mask) {
    if (!button) return;
    auto sprite = maskedSprite(image, mask);
    if (!sprite) return;
    sprite->setGray(true);
    button->setBackgroundForState(sprite.get(), engine::ControlState::Disabled);
}

void setNormalSpriteEx(engine::ControlButton* button, engine::Sprite* sprite) {
    if (!button || !sprite) return;
    button->setBackgroundForState(sprite, engine::ControlState::Normal);
}

void setHighlightSpriteEx(engine::ControlButton* button, engine::Sprite* sprite) {
    if (!button || !sprite) return;
    sprite->setHighlighted(true);
    button->setBackgroundForState(sprite, engine::ControlState::Highlighted);
}

void setSpriteAndroidTex(engine::Sprite* sprite, const std::string& image, const std::string& mask) {
    if (!sprite || kqGlobalUtil::Instance().getTargetPlatform() != TARGET_PLATFORM_ANDROID) return;
    sprite->setTexture(image);
    if (auto texture = createTexture(mask)) sprite->setMaskTexture(texture.get());
}

// ---- Clock and date texts ------------------------------------------------------------------

std::string SprintfHHMMSS(double seconds) {
    const ClockFields f = clockFields(seconds);
    return printfText("%02lld:%02lld:%02lld", floorMod(f.hours, 24), f.minutes, f.seconds);
}

std::string SprintfHHMMSSNo24(double seconds) {
    const ClockFields f = clockFields(seconds);
    return printfText("%02lld:%02lld:%02lld", f.hours, f.minutes, f.seconds);
}

std::string SprintfHHMM(double seconds) {
    const ClockFields f = clockFields(seconds);
    return printfText("%02lld:%02lld", floorMod(f.hours, 24), f.minutes);
}

std::string SprintfMMSS(double seconds) {
    const ClockFields f = clockFields(seconds);
    return printfText("%02lld:%02lld", floorMod(f.minutes, 60), f.seconds);
}

std::string SprintfMMSSHave60(double seconds) {
    if (seconds >= 3600) return "60:00";
    return SprintfMMSS(seconds);
}

std::string SprintfYYYYMMDD(double timeStamp) {
    const std::tm t = localTime(timeStamp);
    return printfText("%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

std::string getDateBySecond(double timeStamp) { return SprintfYYYYMMDD(timeStamp); }

std::string SprintfHHCh(std::string_view dateTime) {
    auto t = parseDateTime(dateTime, "kqUtil.SprintfHHCh");
    if (!t) return "";
    return printfText("%02d:00", t->tm_hour);
}

std::string SprintfMMDDCh(std::string_view dateTime) {
    auto t = parseDateTime(dateTime, "kqUtil.SprintfMMDDCh");
    if (!t) return "";
    return printfText("%02d.%02d ", t->tm_mday, t->tm_mon + 1);
}

std::optional<long long> GetTimeByDate(std::string_view dateTime) {
    auto t = parseDateTime(dateTime, "kqUtil.GetTimeByDate");
    if (!t) return std::nullopt;
    const std::time_t stamp = std::mktime(&*t);
    if (stamp == static_cast<std::time_t>(-1)) return std::nullopt;
    return static_cast<long long>(stamp);
}

std::optional<long long> getNextRefreshTime(std::string_view clock, double serverTime) {
    auto hh = twoDigits(clock, 0), mm = twoDigits(clock, 3), ss = twoDigits(clock, 6);
    if (!hh || !mm || !ss) {
        echo("kqUtil.getNextRefreshTime: not a clock text: " + std::string(clock));
        return std::nullopt;
    }
    const std::tm now = localTime(serverTime - TIME_DELT);
    return static_cast<long long>(*hh - now.tm_hour) * 3600 + static_cast<long long>(*mm - now.tm_min) * 60 +
           (*ss - now.tm_sec);
}

std::optional<long long> getNextRefreshTime(std::string_view clock) {
    if (!g_Self || !g_Self->kSeasonHandler) {
        echo("kqUtil.getNextRefreshTime: no server clock yet");
        return std::nullopt;
    }
    return getNextRefreshTime(clock, g_Self->kSeasonHandler->getServerTime());
}

// ---- Time-ago texts ------------------------------------------------------------------------

std::string getPassTime(double seconds) {
    const PassTime p = passTime(seconds);
    if (p.hours >= 48) return text(600321, {p.hours / 24});
    if (p.hours >= 24) return text(600322, {p.hours / 24, p.hours % 24});
    if (p.hours > 0) return text(600323, {p.hours, p.minutes});
    if (p.minutes > 0) return text(600324, {p.minutes});
    return getStringTable(400020);
}

std::string getPassTimeShort(double seconds) {
    const PassTime p = passTime(seconds);
    if (p.hours >= 24) return text(600321, {p.hours / 24});
    if (p.hours > 0) return text(600325, {p.hours});
    if (p.minutes > 0) return text(600324, {p.minutes});
    return getStringTable(400020);
}

std::string getPassTime2(double seconds) {
    const PassTime p = passTime(seconds);
    if (p.hours >= 24) return text(600326, {p.hours / 24, p.hours % 24});
    if (p.hours > 0) return text(600327, {p.hours, p.minutes});
    if (p.minutes > 0) return text(600328, {p.minutes});
    const long long up = std::max<long long>(0, static_cast<long long>(std::ceil(seconds)));
    return std::to_string(up) + getStringTable(400021);
}

// ---- Numbers and texts ---------------------------------------------------------------------

std::string getNumberBig(int n) {
    if (n <= 0) return "0";
    if (n > 10) return "";
    return getStringTable(600328 + n);
}

std::string getWeekBig(int n) {
    if (n <= 0) return "0";
    if (n > 7) return "";
    return getStringTable(n == 7 ? 600339 : 600328 + n);
}

std::string foramatCurrency(long long n) {
    const bool negative = n < 0;
    std::string digits = std::to_string(n);
    if (negative) digits.erase(0, 1);
    std::string out;
    size_t first = digits.size() % 3;
    if (first == 0) first = 3;
    out = digits.substr(0, first);
    for (size_t i = first; i < digits.size(); i += 3) out += "," + digits.substr(i, 3);
    return negative ? "-" + out : out;
}

size_t getWordsCount(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t step = 1;
        if (lead >= 0xF0 && lead <= 0xF7)
            step = 4;
        else if (lead >= 0xE0)
            step = lead <= 0xEF ? 3 : 1;
        else if (lead >= 0xC0)
            step = 2;
        i += std::min(step, text.size() - i);
    }
    return count;
}

std::string getRichColorString(const std::string& text, std::string_view) { return text; }

std::pair<bool, std::string> isValidNameWith_1to9And_AtoZ(std::string_view text) { return keepOnly(text, true); }
std::pair<bool, std::string> isValidNameWith_0to9(std::string_view text) { return keepOnly(text, false); }

std::vector<std::string> Split(std::string_view text, std::string_view separator, int limit) {
    if (separator.empty() || text.find(separator) == std::string_view::npos) return {std::string(text)};
    std::vector<std::string> pieces;
    size_t pos = 0;
    const bool limited = limit >= 1;
    while (!limited || static_cast<int>(pieces.size()) < limit) {
        const size_t found = text.find(separator, pos);
        if (found == std::string_view::npos) break;
        pieces.emplace_back(text.substr(pos, found - pos));
        pos = found + separator.size();
    }
    if (!limited || static_cast<int>(pieces.size()) != limit) pieces.emplace_back(text.substr(pos));
    return pieces;
}

std::string formatString(std::string_view format, const std::vector<long long>& numbers) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // %[flags][width]conversion, with the flags and width of whole numbers only.
        size_t j = i + 1;
        std::string directive = "%";
        while (j < format.size() && (format[j] == '-' || format[j] == '0' || format[j] == ' ' || format[j] == '+'))
            directive += format[j++];
        int width = 0;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9' && width < 100)
            width = width * 10 + (format[j++] - '0');
        const char conversion = j < format.size() ? format[j] : '\0';
        const bool known = conversion == 'd' || conversion == 'i' || conversion == 'u' || conversion == 's';
        if (!known || next >= numbers.size()) {
            out += format[i];
            continue;
        }
        if (width > 0) directive += std::to_string(width);
        directive += "lld";
        char buf[160];
        std::snprintf(buf, sizeof buf, directive.c_str(), numbers[next++]);
        out += buf;
        i = j;
    }
    return out;
}

// ---- List views ----------------------------------------------------------------------------

void setTableViewOffset(engine::ScrollView* tableView, int direction, int fillOrder, int firstPage, int total,
                        float cellSize, int index) {
    if (!tableView) return;
    if (index < firstPage || index > total) return;
    engine::Vec2 offset;
    if (direction == static_cast<int>(engine::ScrollDirection::Vertical)) {
        offset = fillOrder == kTableViewFillTopDown ? engine::Vec2(0, -cellSize * (total - index - 1))
                                                    : engine::Vec2(0, -cellSize * index - 1);
    } else {
        offset = fillOrder == kTableViewFillTopDown ? engine::Vec2(-cellSize * (total - index), 0)
                                                    : engine::Vec2(-cellSize * index, 0);
    }
    tableView->setContentOffset(offset);
}

bool refreshTableViewLoad(engine::ScrollView* view, float length, int direction, const std::function<void()>& callback) {
    if (!view || !callback) return false;
    const engine::Size content = view->getContentSize();
    const engine::Vec2 offset = view->getContentOffset();
    bool atEnd = false;
    if (direction == 0) {
        if (content.height <= 0) return false;
        const float ratio = length / content.height;
        if (ratio > 0.95f) return false;
        const float travel = length - length * ratio;
        const float p = offset.y / (length - content.height) * travel;
        atEnd = p < 0 || p > travel;
    } else {
        if (content.width <= 0) return false;
        const float ratio = length / content.width;
        if (ratio > 0.95f) return false;
        const float travel = length - length * ratio;
        const float p = offset.x / (length - content.width) * travel;
        atEnd = p > 0 && p >= travel;
    }
    if (!atEnd) return false;
    callback();
    return true;
}

// ---- Values --------------------------------------------------------------------------------

Json copyTable(const Json& table) {
    if (table.is_null()) return Json::array();
    return table;
}

// ---- Random --------------------------------------------------------------------------------

void randomSeed(uint64_t seed) {
    generator();  // seed once from the clock first, so the next first use does not override
    generator().seed(seed);
}

int random(int low, int high) {
    if (high < low) {
        echo("kqUtil.random: empty interval " + std::to_string(low) + ".." + std::to_string(high));
        return low;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
    return static_cast<int>(low + static_cast<int64_t>(drawBelow(span)));
}

std::vector<int> getRandomIndex(int n, std::optional<int> k) {
    if (n <= 0) return {};
    int count = k.value_or(n);
    if (count > n) {
        echo("kqUtil.getRandomIndex: asked for " + std::to_string(count) + " of " + std::to_string(n));
        count = n;
    }
    std::vector<bool> taken(static_cast<size_t>(n) + 1, false);
    std::vector<int> out;
    for (int i = 1; i <= count; ++i) {
        int r = random(1, n + 1 - i);
        for (int v = 1; v <= n; ++v) {
            if (taken[v]) continue;
            if (--r == 0) {
                taken[v] = true;
                out.push_back(v);
                break;
            }
        }
    }
    return out;
}

}  // namespace kqUtil

// ---- Globals -------------------------------------------------------------------------------

engine::RefPtr<engine::Texture> createTexture(const std::string& path) {
    if (path.empty()) return nullptr;
    return engine::Director::getInstance()->getTextureCache()->addImage(path);
}

std::optional<std::string> rvSerialize(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return std::nullopt;
        case Json::value_t::array: {
            std::string out = "{\n";
            size_t i = 1;
            for (const auto& e : value) out += "[" + std::to_string(i++) + "]=" + serialize(e).value_or("nil") + ",\n";
            return out + "}";
        }
        case Json::value_t::object: {
            std::string out = "{\n";
            for (const auto& [k, e] : value.items())
                out += "[" + serialize(Json(k)).value_or("") + "]=" + serialize(e).value_or("nil") + ",\n";
            return out + "}";
        }
        case Json::value_t::binary:
        case Json::value_t::discarded:
            throw std::runtime_error(std::string("can not rvSerialize a ") +
                                     (value.is_binary() ? "userdata" : "discarded") + " type.");
        default: return serialize(value);
    }
}

Json copyTab(const Json& table) { return kqUtil::copyTable(table); }

void cclog(const char* format, ...) {
    if (!format) return;
    char buf[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    echo(buf);
}
