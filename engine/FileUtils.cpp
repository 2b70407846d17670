/*
 * Turns relative names into full paths and reads files through them, remembering found paths in a
 * map. A read goes from getDataFromFile through getStringFromFile to fullPathForFilename, which
 * checks the name, tries the map and only then probes the disk with searchFor. These look-ups are
 * const yet change the map, so m_foundLock guards it, shared for reading and exclusive for
 * changes; the lists of roots and search paths have no lock.
 */
#include "engine/FileUtils.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string_view>

#include "engine/Log.hpp"

namespace fs = std::filesystem;

namespace engine {

namespace {
// An empty string stays empty: a lone slash would name the top of the file system.
std::string withSlash(std::string s) {
    if (!s.empty() && s.back() != '/') s += '/';
    return s;
}
// The error_code overload gives false for a path that cannot be examined, instead of throwing.
bool regularFile(const std::string& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}
}  // namespace

void FileUtils::forgetFoundPaths() {
    std::unique_lock hold(m_foundLock);
    m_found.clear();
}

void FileUtils::setResourceRoots(std::vector<std::string> roots) {
    forgetFoundPaths();
    m_roots.clear();
    for (auto& r : roots) m_roots.push_back(withSlash(r));
}
void FileUtils::addResourceRoot(const std::string& root) {
    forgetFoundPaths();
    m_roots.push_back(withSlash(root));
}

void FileUtils::addSearchPath(const std::string& relative) {
    if (!isSafeRelativePath(relative)) {
        logLine("FileUtils: search path refused (must be relative, inside the roots): " + relative);
        return;
    }
    // A path searched already stays where it is: setting up again (a second battle host in one
    // process) neither lengthens every search nor forgets what was found.
    const std::string path = withSlash(relative);
    if (std::find(m_searchPaths.begin(), m_searchPaths.end(), path) != m_searchPaths.end()) return;
    // Needed although old paths still exist: a file remembered from a root itself may now have a
    // namesake under the new search path, which is tried first.
    forgetFoundPaths();
    m_searchPaths.push_back(path);
}

// Refused and repeated entries drop out in addSearchPath: {"hd", "hd/", "../x"} leaves only "hd/".
void FileUtils::setSearchPaths(std::vector<std::string> relatives) {
    forgetFoundPaths();
    m_searchPaths.clear();
    for (auto& r : relatives) addSearchPath(r);
}

void FileUtils::setWritablePath(const std::string& dir) {
    m_writable = withSlash(dir);
    std::string error;
    if (!createPrivateFolder(m_writable, error))
        logLine("FileUtils: cannot create the writable folder " + m_writable + ": " + error);
}

bool FileUtils::isSafeRelativePath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos)
        return false;
    // "C:" and the like would be absolute elsewhere.
    if (path.size() > 1 && path[1] == ':') return false;
    const std::string_view s(path);
    for (size_t start = 0; start < s.size();) {
        const size_t end = std::min(s.find('/', start), s.size());
        // Whole parts are compared, so "a..b" passes, while "ui/../x" fails at its second part
        // (start 3, end 5).
        if (s.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> FileUtils::fullPathForFilename(const std::string& path) const {
    if (!isSafeRelativePath(path)) {
        logLine("FileUtils: refused the path \"" + path + "\": only relative paths inside the resource roots");
        return std::nullopt;
    }
    {
        std::shared_lock hold(m_foundLock);
        if (auto it = m_found.find(path); it != m_found.end() && regularFile(it->second)) return it->second;
    }
    // The shared lock is released by now, so slow disk probes hold up no other thread. Two threads
    // may search for the same path at once; each then stores its own result. A miss is not
    // remembered, only a stale entry erased.
    std::optional<std::string> found = searchFor(path);
    std::unique_lock hold(m_foundLock);
    if (found)
        m_found.insert_or_assign(path, *found);
    else
        m_found.erase(path);
    return found;
}

std::optional<std::string> FileUtils::rememberedPathFor(const std::string& path) const {
    {
        std::shared_lock hold(m_foundLock);
        if (auto it = m_found.find(path); it != m_found.end()) return it->second;  // only safe paths are kept
    }
    return fullPathForFilename(path);
}

void FileUtils::forgetFoundPath(const std::string& path) const {
    std::unique_lock hold(m_foundLock);
    m_found.erase(path);
}

// The root is the outer loop: with roots A/ and B/ and search path hd/, the order is A/hd/x, A/x,
// B/hd/x, B/x.
std::optional<std::string> FileUtils::searchFor(const std::string& path) const {
    for (auto& root : m_roots) {
        for (auto& sp : m_searchPaths) {
            std::string p = root + sp + path;
            if (regularFile(p)) return p;
        }
        std::string p = root + path;
        if (regularFile(p)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& path) const {
    auto full = fullPathForFilename(path);
    if (!full) return std::nullopt;
    std::ifstream in(*full, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // An empty file sets the fail bit of ss here, but str() still returns "", so it reads as empty
    // text, not as missing.
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::vector<uint8_t>> FileUtils::getDataFromFile(const std::string& path) const {
    auto s = getStringFromFile(path);
    if (!s) return std::nullopt;
    return std::vector<uint8_t>(s->begin(), s->end());
}

std::string FileUtils::writablePathFor(const std::string& name) const { return m_writable + name; }

bool FileUtils::writeStringToWritable(const std::string& name, const std::string& data) const {
    // Without a writable folder the name would resolve against the working directory.
    if (!isSafeRelativePath(name) || m_writable.empty()) return false;
    std::ofstream out(m_writable + name, std::ios::binary | std::ios::trunc);
    out << data;
    return static_cast<bool>(out);
}

std::string defaultWritableFolder() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x && x[0] == '/') return withSlash(x) + "kq-client/";
    if (const char* h = std::getenv("HOME"); h && *h) return withSlash(h) + ".local/share/kq-client/";
    return "/tmp/kq-client/";
}

bool createPrivateFolder(const std::string& dir, std::string& error) {
    if (dir.empty()) {
        error = "no folder given";
        return false;
    }
    // Each missing level in turn, from the top, so none is ever made with the process's
    // default mode; a level made meanwhile by someone else is taken as it is.
    fs::path made;
    for (const fs::path& part : fs::path(dir)) {
        if (part.empty()) continue;  // the trailing '/'
        made /= part;
        // EEXIST is also the answer for a plain file of that name. In the middle of the path the
        // next mkdir then fails; at the last level only the is_directory check below notices.
        if (::mkdir(made.c_str(), 0700) == 0 || errno == EEXIST) continue;
        error = std::strerror(errno);
        return false;
    }
    std::error_code ec;
    if (!fs::is_directory(made, ec)) {
        error = "not a folder";
        return false;
    }
    return true;
}

}  // namespace engine
