#include "game/gamebase/kqDataLoader.hpp"

#include <atomic>
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/Director.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Log.hpp"
#include "game/gamebase/kqByteLanes.hpp"
#include "game/gamebase/kqResourcePaths.hpp"
#include "game/gamebase/kqStructuredText.hpp"
#include "protocol/kqJsonLimit.hpp"

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The blanks trimmed off cells and numbers: space, tab, LF, VT, FF and CR.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

inline std::string_view trimmed(std::string_view s) {
    // Most cells have no blank at either end.
    if (s.empty() || (!isBlank(s.front()) && !isBlank(s.back()))) return s;
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::optional<double> hexNumber(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    double v = 0;
    for (char c : digits) {
        if (!isHexDigit(c)) return std::nullopt;
        int d = isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
        v = v * 16 + d;
    }
    return v;
}

// Decimal numeral: digits with an optional fraction (at least one digit in all), then an
// optional exponent. from_chars does the rounding; this only checks the spelling, so that
// "inf", "nan" and the like stay text.
bool isDecimalSpelling(std::string_view s) {
    size_t i = 0, digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

// ---- Bracketed lists ----

class BracketParser {
public:
    explicit BracketParser(std::string_view text) : m_s(text) {}

    std::optional<kqBracketValue> parseWhole() {
        skipBlanks();
        auto v = value(1);
        if (!v) return std::nullopt;
        skipBlanks();
        if (m_i != m_s.size()) return std::nullopt;
        return v;
    }

private:
    void skipBlanks() {
        while (m_i < m_s.size() && isBlank(m_s[m_i])) ++m_i;
    }

    std::optional<kqBracketValue> value(int depth) {
        if (m_i >= m_s.size()) return std::nullopt;
        if (m_s[m_i] == '[') return list(depth);
        return number();
    }

    std::optional<kqBracketValue> list(int depth) {
        if (depth > kBracketListMaxDepth) return std::nullopt;
        ++m_i;  // '['
        kqBracketValue out;
        skipBlanks();
        if (m_i < m_s.size() && m_s[m_i] == ']') {
            ++m_i;
            return out;
        }
        for (;;) {
            skipBlanks();
            auto item = value(depth + 1);
            if (!item) return std::nullopt;
            out.items.push_back(std::move(*item));
            skipBlanks();
            if (m_i >= m_s.size()) return std::nullopt;
            if (m_s[m_i] == ',') {
                ++m_i;
                continue;
            }
            if (m_s[m_i] == ']') {
                ++m_i;
                return out;
            }
            return std::nullopt;
        }
    }

    std::optional<kqBracketValue> number() {
        size_t start = m_i;
        if (m_i < m_s.size() && m_s[m_i] == '-') ++m_i;
        size_t intDigits = 0;
        while (m_i < m_s.size() && isDigit(m_s[m_i])) ++m_i, ++intDigits;
        if (intDigits == 0) return std::nullopt;
        if (m_i < m_s.size() && m_s[m_i] == '.') {
            ++m_i;
            size_t fracDigits = 0;
            while (m_i < m_s.size() && isDigit(m_s[m_i])) ++m_i, ++fracDigits;
            if (fracDigits == 0) return std::nullopt;
        }
        auto n = kqToNumber(m_s.substr(start, m_i - start));
        if (!n) return std::nullopt;
        kqBracketValue v;
        v.number = *n;
        return v;
    }

    std::string_view m_s;
    size_t m_i = 0;
};

// ---- Module files ----

// Tables load on several threads at once, so every look into the cache holds its lock; a
// module two threads read at the same time is parsed twice and the first one kept.
struct ModuleCache {
    std::mutex lock;
    std::unordered_map<std::string, kqRowModulePtr> rows;
    std::unordered_map<std::string, kqStructuredPtr> structured;
    std::atomic<unsigned> generation{0};
};

ModuleCache& cache() {
    static ModuleCache c;
    return c;
}

template <class Ptr>
Ptr cachedModule(const std::unordered_map<std::string, Ptr>& map, const std::string& path) {
    std::lock_guard<std::mutex> hold(cache().lock);
    auto it = map.find(path);
    return it == map.end() ? Ptr() : it->second;
}

template <class Ptr>
Ptr keepModule(std::unordered_map<std::string, Ptr>& map, const std::string& path, Ptr value) {
    std::lock_guard<std::mutex> hold(cache().lock);
    return map.emplace(path, std::move(value)).first->second;
}

engine::FileUtils* files() { return engine::Director::getInstance()->getFileUtils(); }

std::optional<std::string> findFile(const std::string& relative) {
    return files()->fullPathForFilename(relative);
}

// How a module's file is looked for: on the file system, or where it was found before without
// looking again, for a reader that opens it at once (and looks again when it cannot).
enum class Lookup { Checked, Remembered };

std::optional<std::string> findFile(const std::string& relative, Lookup lookup) {
    return lookup == Lookup::Remembered ? files()->rememberedPathFor(relative) : findFile(relative);
}

// Buffers of files read and done with, kept for this thread's next read: the big modules'
// bytes land in memory already in use, not in pages the system must hand out afresh.
constexpr size_t kSpareBuffers = 2, kSpareBufferMaxBytes = size_t{8} << 20;
std::vector<std::string>& spareBuffers() {
    thread_local std::vector<std::string> spare;
    return spare;
}

std::string takeBuffer() {
    auto& spare = spareBuffers();
    if (spare.empty()) return {};
    std::string buffer = std::move(spare.back());
    spare.pop_back();
    return buffer;
}

}  // namespace

void kqRecycleDataBytes(std::string&& bytes) {
    auto& spare = spareBuffers();
    if (spare.size() >= kSpareBuffers || bytes.capacity() > kSpareBufferMaxBytes || bytes.capacity() < 4096) return;
    bytes.clear();
    spare.push_back(std::move(bytes));
}

kqStructuredText::~kqStructuredText() { kqRecycleDataBytes(std::move(text)); }

namespace {

// The bytes of a file FileUtils has found, read in one go: a stream's buffer and its copies
// cost more than the reading for the many small modules.
std::optional<std::string> readWhole(const std::string& fullPath) {
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        std::string data = takeBuffer();
        data.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        bool failed = false;
        while (got < data.size()) {
            const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                failed = n < 0;
                break;
            }
            got += static_cast<size_t>(n);
        }
        // A file that shrank while it was read gives what it still held.
        data.resize(got);
        if (!failed) bytes = std::move(data);
    }
    ::close(fd);
    return bytes;
}

// The bytes of a module's file at `path`, which may have been found before without looking
// again: when the file is no longer there, its place is forgotten and the module looked for
// anew with lookAgain() (which finds it elsewhere or names it missing), and `path` becomes
// where it is read.
template <class LookAgain>
std::string readModuleAt(std::string_view moduleName, const char* extension, std::string& path, LookAgain&& lookAgain) {
    auto raw = readWhole(path);
    if (!raw) {
        files()->forgetFoundPath(normalizeModuleName(moduleName) + extension);
        path = lookAgain();
        raw = readWhole(path);
    }
    if (!raw) throw std::runtime_error("cannot read data module \"" + std::string(moduleName) + "\" (" + path + ")");
    return std::move(*raw);
}

// The module kept from the file at a path found before, if any. A kept module is given only
// while its file is still where it was found, so the path is then looked for again.
template <class Ptr, class LookAgain>
Ptr keptModuleAt(const std::unordered_map<std::string, Ptr>& map, std::string& path, LookAgain&& lookAgain) {
    if (!cachedModule(map, path)) return nullptr;
    path = lookAgain();
    return cachedModule(map, path);
}

[[noreturn]] void missingModule(std::string_view given, const std::string& normalized) {
    throw kqMissingDataModule("missing data module \"" + std::string(given) + "\" (" + normalized +
                             ".csv or " + normalized + ".json)");
}

// Text of a data file as UTF-8: the byte-order mark marks UTF-8 and is dropped; a file
// without it is GBK. UTF-8 is seen in place, past its mark; only GBK is converted, into
// `converted`.
std::string_view decodeDataText(const std::string& raw, std::string& converted) {
    if (raw.compare(0, kUtf8Bom.size(), kUtf8Bom) == 0) return std::string_view(raw).substr(kUtf8Bom.size());
    converted = gbkToUtf8(raw);
    return converted;
}

// Calls fn(line) for every line of the text; runs of CR and LF end a line, so blank lines
// vanish.
template <class Fn>
void forEachLine(std::string_view text, Fn&& fn) {
    const size_t n = text.size();
    const char* const base = text.data();
    size_t pos = 0;
    while (pos < n) {
        // The first CR or LF from pos: the next LF, or a CR before it.
        const void* lf = std::memchr(base + pos, '\n', n - pos);
        size_t end = lf ? static_cast<size_t>(static_cast<const char*>(lf) - base) : n;
        if (const void* cr = std::memchr(base + pos, '\r', end - pos))
            end = static_cast<size_t>(static_cast<const char*>(cr) - base);
        if (end > pos) fn(text.substr(pos, end - pos));
        pos = end;
        while (pos < n && (text[pos] == '\r' || text[pos] == '\n')) ++pos;
    }
}

// Calls fn(rowIndex, cells) for every row of a row module's text; a line with an unclosed
// quote is logged and reads as a row of one empty cell.
// `firstRow` is the index of the text's first row within its file, so that a part of the
// file read on its own names its rows as a reading of the whole file does.
template <class Fn>
void forEachRowOf(std::string_view text, const std::string& name, Fn&& fn, size_t firstRow = 0) {
    kqCsvView cells;
    std::vector<std::string> unquoted;
    size_t row = firstRow;
    forEachLine(text, [&](std::string_view line) {
        if (!splitCsvLine(line, cells, unquoted)) {
            engine::logLine("data module " + name + ": row " + std::to_string(row + 1) +
                            " has an unclosed quote and reads as a blank row");
            cells.assign(1, std::string_view());
        }
        fn(row++, cells);
    });
}

kqRowModulePtr parseRowModule(std::string_view text, const std::string& name) {
    auto rows = std::make_shared<kqCsvRows>();
    rows->reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    forEachRowOf(text, name, [&](size_t, const kqCsvView& cells) { rows->emplace_back(cells.begin(), cells.end()); });
    return rows;
}

}  // namespace

// ---- Numbers ----------------------------------------------------------------------------

std::optional<double> kqToNumberWritten(std::string_view text) {
    std::string_view s = trimmed(text);
    if (s.empty()) return std::nullopt;
    bool negative = false;
    std::string_view body = s;
    if (body[0] == '-' || body[0] == '+') {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
        auto v = hexNumber(body.substr(2));
        if (!v) return std::nullopt;
        return negative ? -*v : *v;
    }
    if (!body.empty() && body.size() <= 16) {
        // Short fractions ("1.25") and signed numbers: up to 15 digits a double holds the
        // digits exactly, and one division by an exact power of ten rounds once, as from_chars
        // does: the same value without its general path.
        int64_t digits = 0;
        size_t count = 0, point = body.size();
        bool plain = true;
        for (size_t i = 0; i < body.size(); ++i) {
            const char c = body[i];
            if (isDigit(c)) {
                digits = digits * 10 + (c - '0');
                ++count;
            } else if (c == '.' && point == body.size()) {
                point = i;
            } else {
                plain = false;
                break;
            }
        }
        if (plain && count > 0 && count <= 15) {
            static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
            const size_t fraction = point == body.size() ? 0 : body.size() - point - 1;
            const double v = static_cast<double>(digits) / kPowersOfTen[fraction];
            return negative ? -v : v;
        }
    }
    if (!isDecimalSpelling(body)) return std::nullopt;
    double v = 0;
    auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
    if (ptr != body.data() + body.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) v = HUGE_VAL;  // an overflowing spelling
    else if (ec != std::errc()) return std::nullopt;
    return negative ? -v : v;
}

std::optional<double> kqJsonNumber(const nlohmann::ordered_json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return kqToNumber(value.get_ref<const std::string&>());
    return std::nullopt;
}

// ---- Bracketed lists and awards ---------------------------------------------------------

kqBracketValue parseBracketList(std::string_view text) {
    BracketParser p(text);
    auto v = p.parseWhole();
    if (!v) return kqBracketValue{};
    return std::move(*v);
}

kqAwardList readAwardList(std::string_view text) { return readAwardList(parseBracketList(text)); }

kqAwardList readAwardList(const kqBracketValue& v) {
    kqAwardList out;
    if (!v.isList()) return out;
    out.reserve(v.items.size());
    for (const auto& element : v.items) {
        // An element that is a bare number has no members; it gives no entry.
        if (!element.isList()) continue;
        kqAwardEntry e;
        auto member = [&](size_t i) -> std::optional<double> {
            if (i < element.items.size()) return element.items[i].number;
            return std::nullopt;
        };
        e.type = member(0);
        e.value = member(1);
        e.number = member(2);
        out.push_back(e);
    }
    return out;
}

// ---- Records ----------------------------------------------------------------------------

const kqCsvValue* kqCsvRecord::get(std::string_view name) const {
    for (const auto& [key, value] : m_fields)
        if (key == name) return &value;
    return nullptr;
}

std::optional<double> kqCsvRecord::number(std::string_view name) const {
    const kqCsvValue* v = get(name);
    if (v == nullptr) return std::nullopt;
    if (const double* d = std::get_if<double>(v)) return *d;
    return std::nullopt;
}

std::optional<std::string> kqCsvRecord::text(std::string_view name) const {
    const kqCsvValue* v = get(name);
    if (v == nullptr) return std::nullopt;
    if (const std::string* s = std::get_if<std::string>(v)) return *s;
    return std::nullopt;
}

const kqAwardList* kqCsvRecord::awards(std::string_view name) const {
    const kqCsvValue* v = get(name);
    return v ? std::get_if<kqAwardList>(v) : nullptr;
}

void kqCsvRecord::set(std::string_view name, kqCsvValue value) {
    for (auto& [key, existing] : m_fields) {
        if (key == name) {
            existing = std::move(value);
            return;
        }
    }
    m_fields.emplace_back(std::string(name), std::move(value));
}

kqCsvValue convertCsvCell(std::string_view cell) {
    if (auto n = kqToNumber(cell); n && *n != 0) return *n;
    if (cell == "0") return 0.0;
    return std::string(cell);
}

// ---- The three operations ---------------------------------------------------------------

kqCsvRecords LoadCsvData(std::string_view moduleName) {
    // Straight from the file's cells: the records hold their own texts, so no row of strings
    // is made for them on the way.
    kqCsvRecords out;
    std::vector<std::string> names;
    forEachRowView(moduleName, [&](size_t r, const kqCsvView& row) {
        if (r == 1) names.assign(row.begin(), row.end());
        if (r < 2) return;
        kqCsvRecord record;
        const size_t n = std::min(row.size(), names.size());
        for (size_t c = 0; c < n; ++c) record.set(names[c], convertCsvCell(row[c]));
        out.push_back(std::move(record));
    });
    return out;
}

namespace {

// One bit for each of the sixteen bytes that is `c`, the lowest for the first.
uint32_t marksOf(char c, const kqByteLanes::Bytes& bytes) {
    return kqByteLanes::bits(kqByteLanes::marks(bytes == static_cast<unsigned char>(c)));
}

// The first comma or quote at or after `pos`, or the line's end.
size_t nextCommaOrQuote(std::string_view line, size_t pos) {
    const size_t n = line.size();
    for (; pos < n; pos += 16) {
        const kqByteLanes::Bytes bytes = kqByteLanes::load(line.data() + pos, line.data() + n);
        if (const uint32_t m = marksOf(',', bytes) | marksOf('"', bytes)) return pos + static_cast<size_t>(std::countr_zero(m));
    }
    return n;
}

// A line with no quote cut at every comma, its cells trimmed into `out`. False, with `out`
// holding what came before, when the line holds a quote.
bool splitPlainLine(std::string_view line, kqCsvView& out) {
    const size_t n = line.size();
    const char* const base = line.data();
    size_t cell = 0;
    // Sixteen bytes at a time: the cells are short and many, so one search a comma would
    // cost more in starting than in searching.
    for (size_t at = 0; at < n; at += 16) {
        const kqByteLanes::Bytes bytes = kqByteLanes::load(base + at, base + n);
        if (marksOf('"', bytes) != 0) return false;
        for (uint32_t commas = marksOf(',', bytes); commas != 0; commas &= commas - 1) {
            const size_t end = at + static_cast<size_t>(std::countr_zero(commas));
            out.push_back(trimmed(line.substr(cell, end - cell)));
            cell = end + 1;
        }
    }
    out.push_back(trimmed(line.substr(cell)));
    return true;
}

}  // namespace

bool splitCsvLine(std::string_view line, kqCsvView& out, std::vector<std::string>& unquoted) {
    // The line is read as if one "," followed it, so the last field always ends in a comma.
    const size_t n = line.size();
    out.clear();
    unquoted.clear();
    // Most lines hold no quote: every comma ends a cell.
    if (splitPlainLine(line, out)) return true;
    out.clear();
    size_t pos = 0;
    // A quoted cell's text is kept in `unquoted`, which must not move while views look into
    // it: one slot per quote pair at most, so reserving that many keeps every slot in place.
    const size_t quotes = static_cast<size_t>(std::count(line.begin(), line.end(), '"'));
    unquoted.reserve(quotes / 2 + 1);
    for (;;) {
        const size_t next = nextCommaOrQuote(line, pos);
        if (next == n || line[next] == ',') {
            // No quote: the field is the text up to the comma, taken as it stands.
            out.push_back(trimmed(line.substr(pos, next - pos)));
            pos = next;
            if (pos >= n) break;
            ++pos;
            continue;
        }
        std::string& cell = unquoted.emplace_back();
        while (pos < n && line[pos] != ',') {
            if (line[pos] == '"') {
                size_t close = line.find('"', pos + 1);
                if (close == std::string_view::npos) return false;
                cell.append(line, pos + 1, close - pos - 1);
                pos = close + 1;
                // A doubled quote stands for one quote character inside the quoted run.
                while (pos < n && line[pos] == '"') {
                    close = line.find('"', pos + 1);
                    if (close == std::string_view::npos) return false;
                    cell += '"';
                    cell.append(line, pos + 1, close - pos - 1);
                    pos = close + 1;
                }
            } else {
                const size_t next = nextCommaOrQuote(line, pos);
                cell.append(line, pos, next - pos);
                pos = next;
            }
        }
        out.push_back(trimmed(cell));
        if (pos >= n) break;  // the comma appended to the line ends the last field
        ++pos;                // the comma after this field
    }
    return true;
}

std::optional<kqCsvRow> LoadCsvLine(std::string_view line) {
    kqCsvView cells;
    std::vector<std::string> unquoted;
    if (!splitCsvLine(line, cells, unquoted)) return std::nullopt;
    return kqCsvRow(cells.begin(), cells.end());
}

std::optional<std::vector<std::optional<kqCsvRow>>> LoadCsv(const std::string& path) {
    auto text = files()->getStringFromFile(path);
    if (!text) return std::nullopt;
    std::vector<std::optional<kqCsvRow>> rows;
    forEachLine(*text, [&](std::string_view line) { rows.push_back(LoadCsvLine(line)); });
    return rows;
}

// ---- Data modules -----------------------------------------------------------------------

std::string normalizeModuleName(std::string_view moduleName) {
    std::string name(trimmed(moduleName));
    for (std::string_view ext : {".csv", ".json", ".lua", ".txt"}) {
        if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0) {
            name.resize(name.size() - ext.size());
            break;
        }
    }
    for (char& c : name)
        if (c == '.') c = '/';
    return name;
}

bool dataModuleExists(std::string_view moduleName) {
    std::string name = normalizeModuleName(moduleName);
    if (!engine::FileUtils::isSafeRelativePath(name)) return false;
    return findFile(name + ".csv") || findFile(name + ".json");
}

void addResourceSearchPaths() {
    for (const char* path : game::kResourceSearchPaths) files()->addSearchPath(path);
}

bool resourceFileFound(const std::string& relative) {
    engine::Director* director = engine::Director::peekInstance();
    return !director || director->getFileUtils()->rememberedPathFor(relative).has_value();
}

bool layoutFileFound(const std::string& layout) {
    return resourceFileFound(engine::LayoutReader::layoutFileFor(layout));
}

namespace {

// The row module's file, found once through the search paths, and its normalized name.
std::pair<std::string, std::string> rowModulePath(std::string_view moduleName, Lookup lookup = Lookup::Checked) {
    std::string name = normalizeModuleName(moduleName);
    if (!engine::FileUtils::isSafeRelativePath(name)) missingModule(moduleName, name);
    auto path = findFile(name + ".csv", lookup);
    if (!path) {
        if (findFile(name + ".json"))
            throw std::runtime_error("data module \"" + std::string(moduleName) + "\" (" + name +
                                     ".json) is a structured table, not a row table");
        missingModule(moduleName, name);
    }
    return {std::move(*path), std::move(name)};
}

std::string readRowModule(std::string_view moduleName, std::string& path) {
    return readModuleAt(moduleName, ".csv", path, [&] { return rowModulePath(moduleName).first; });
}

kqRowModulePtr keptRows(std::string_view moduleName, std::string& path) {
    return keptModuleAt(cache().rows, path, [&] { return rowModulePath(moduleName).first; });
}

}  // namespace

kqRowModulePtr loadRowModule(std::string_view moduleName) {
    auto [path, name] = rowModulePath(moduleName, Lookup::Remembered);
    if (kqRowModulePtr known = keptRows(moduleName, path)) return known;
    std::string raw = readRowModule(moduleName, path);
    std::string converted;
    kqRowModulePtr module = parseRowModule(decodeDataText(raw, converted), name);
    kqRecycleDataBytes(std::move(raw));
    return keepModule(cache().rows, path, std::move(module));
}

void forEachRowViewWith(std::string_view moduleName, kqRowViewFn fn, void* context) {
    // The read in parts, in one part on this thread.
    struct Reader final : kqRowChunkReader {
        Reader(kqRowViewFn f, void* c) : fn(f), context(c) {}
        void begin(size_t) override {}
        void row(size_t, size_t rowIndex, const kqCsvView& cells) override { fn(context, rowIndex, cells); }
        kqRowViewFn fn;
        void* context;
    } reader(fn, context);
    forEachRowViewChunkedWith(moduleName, 1, reader);
}

namespace {

// Below this many bytes a part of a module is not worth a thread: handing it over costs about
// as much as reading it (measured: the item and hero modules, 28 to 36 KB, load slower in two
// parts than in one).
constexpr size_t kMinChunkBytes = 40 * 1024;
// The same for a module already kept as rows.
constexpr size_t kMinChunkRows = 48;

bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

struct TextChunk {
    size_t begin, end;  // bytes of the text
    size_t firstRow;    // the index of its first row in the file
};

// Cuts the text into up to `count` parts of about equal size, each cut just after a run of line
// breaks. The reader ends a row at every line break (a quote left open by one reads as an
// unclosed quote, whatever follows), so every part holds whole rows, read exactly as a pass
// over the whole text reads them.
std::vector<TextChunk> cutAtRows(std::string_view text, size_t count) {
    std::vector<TextChunk> chunks;
    size_t begin = 0, row = 0;
    for (size_t k = 1; k <= count && begin < text.size(); ++k) {
        size_t end = text.size();
        if (k < count) {
            end = std::max(begin, text.size() / count * k);
            while (end < text.size() && !isLineBreak(text[end])) ++end;
            while (end < text.size() && isLineBreak(text[end])) ++end;
        }
        if (end == begin) continue;
        chunks.push_back({begin, end, row});
        if (end < text.size()) forEachLine(text.substr(begin, end - begin), [&](std::string_view) { ++row; });
        begin = end;
    }
    return chunks;
}

}  // namespace

void forEachRowViewChunkedWith(std::string_view moduleName, unsigned threads, kqRowChunkReader& reader) {
    threads = std::max(threads, 1u);
    // No structured binding: the parts' task names the module, and clang before 16 cannot
    // capture a binding in a lambda.
    auto found = rowModulePath(moduleName, Lookup::Remembered);
    std::string& path = found.first;
    const std::string& name = found.second;
    // The rows are held while the parts read them (a reader may load modules of its own).
    if (const kqRowModulePtr rows = keptRows(moduleName, path)) {
        const size_t count = std::clamp<size_t>(rows->size() / kMinChunkRows, 1, threads);
        reader.begin(count);
        auto read = [&](size_t k) {
            kqCsvView cells;
            for (size_t r = rows->size() * k / count, end = rows->size() * (k + 1) / count; r < end; ++r) {
                cells.assign((*rows)[r].begin(), (*rows)[r].end());
                reader.row(k, r, cells);
            }
        };
        if (count == 1) read(0);
        else kqRunParallelInOrder(count, threads, read);
        return;
    }
    std::string raw = readRowModule(moduleName, path);
    std::string converted;
    const std::string_view text = decodeDataText(raw, converted);
    const std::vector<TextChunk> chunks = cutAtRows(text, std::clamp<size_t>(text.size() / kMinChunkBytes, 1, threads));
    reader.begin(std::max<size_t>(chunks.size(), 1));
    auto read = [&](size_t k) {
        const TextChunk& c = chunks[k];
        forEachRowOf(text.substr(c.begin, c.end - c.begin), name,
                     [&](size_t r, const kqCsvView& cells) { reader.row(k, r, cells); }, c.firstRow);
    };
    if (chunks.size() == 1) read(0);
    else if (chunks.size() > 1) kqRunParallelInOrder(chunks.size(), threads, read);
    kqRecycleDataBytes(std::move(raw));
}

namespace {

// The structured module's file, found once through the search paths.
std::string structuredModulePath(std::string_view moduleName, Lookup lookup = Lookup::Checked) {
    std::string name = normalizeModuleName(moduleName);
    if (!engine::FileUtils::isSafeRelativePath(name)) missingModule(moduleName, name);
    auto path = findFile(name + ".json", lookup);
    if (!path) {
        if (findFile(name + ".csv"))
            throw std::runtime_error("data module \"" + std::string(moduleName) + "\" (" + name +
                                     ".csv) is a row table, not a structured table");
        missingModule(moduleName, name);
    }
    return std::move(*path);
}

kqStructuredText readStructuredText(std::string_view moduleName, std::string path) {
    std::string raw = readModuleAt(moduleName, ".json", path, [&] { return structuredModulePath(moduleName); });
    if (raw.compare(0, kUtf8Bom.size(), kUtf8Bom) == 0) raw.erase(0, kUtf8Bom.size());
    return {std::move(path), std::move(raw)};
}

}  // namespace

kqStructuredText readStructuredModuleText(std::string_view moduleName) {
    return readStructuredText(moduleName, structuredModulePath(moduleName, Lookup::Remembered));
}

std::string structuredModuleRefusal(std::string_view moduleName, const std::string& path, std::string_view reason) {
    const std::string refusal =
        "data module \"" + std::string(moduleName) + "\" (" + path + ") cannot be read: " + std::string(reason);
    engine::logLine(refusal);
    return refusal;
}

kqStructuredPtr loadStructuredModule(std::string_view moduleName) {
    std::string path = structuredModulePath(moduleName, Lookup::Remembered);
    if (kqStructuredPtr known = keptModuleAt(cache().structured, path, [&] { return structuredModulePath(moduleName); }))
        return known;
    kqStructuredText module = readStructuredText(moduleName, std::move(path));
    kqJsonError error = kqJsonError::None;
    std::optional<nlohmann::ordered_json> parsed = kqParseJson(module.text, &error);
    if (!parsed) throw std::runtime_error(structuredModuleRefusal(moduleName, module.path, kqJsonErrorText(error)));
    return keepModule(cache().structured, module.path,
                kqStructuredPtr(std::make_shared<const nlohmann::ordered_json>(std::move(*parsed))));
}

void clearDataModuleCache() {
    std::lock_guard<std::mutex> hold(cache().lock);
    cache().rows.clear();
    cache().structured.clear();
    ++cache().generation;
}

unsigned dataModuleGeneration() { return cache().generation.load(); }

// ---- GBK --------------------------------------------------------------------------------

std::string gbkToUtf8(std::string_view text) {
    // Plain ASCII is the same in both codings; most GBK modules hold little else.
    bool ascii = true;
    for (unsigned char c : text)
        if (c >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) return std::string(text);

    iconv_t cd = iconv_open("UTF-8", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("the GBK converter is not available");
    std::string out;
    out.reserve(text.size() * 3 / 2 + 8);
    std::string in(text);
    char* inPtr = in.data();
    size_t inLeft = in.size();
    char buffer[4096];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buffer, outPtr - buffer);
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG) continue;
            // A byte that starts no GBK character (or a character cut off at the end).
            out += "\xEF\xBF\xBD";
            ++inPtr;
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}
