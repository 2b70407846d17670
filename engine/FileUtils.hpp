#pragma once
// File access for data and assets. A relative path is looked up under each resource root,
// first in each search path in the order added, then in the root itself. The writable
// folder is never a place to look for data, pictures, layouts, skeletons or sounds: what
// lands there (settings, logs) is written by the client or by anyone who can write to the
// user's files, so a file planted under a resource's name is never picked up. A path that
// comes from data can never leave the roots: ".." parts, absolute paths, backslashes and
// empty parts are refused with a log line.
//
// A path once found is remembered, so the next look-up of it costs one check that the file
// is still there instead of a probe of every search path. Changing the roots or the search
// paths forgets them all. A remembered file that has gone is looked up afresh, so it reads
// as missing, or as the file the search finds now; a file added later under a place searched
// earlier than the remembered one is not seen until the roots or search paths change.
#include <cstdint>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
public:
    void setResourceRoots(std::vector<std::string> roots);
    void addResourceRoot(const std::string& root);
    const std::vector<std::string>& getResourceRoots() const { return m_roots; }
    void addSearchPath(const std::string& relative);
    void setSearchPaths(std::vector<std::string> relatives);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }
    // The folder the client may write to; always ends in '/' and exists after this call
    // (made readable by the user alone when it has to be made, see createPrivateFolder).
    void setWritablePath(const std::string& dir);
    const std::string& getWritablePath() const { return m_writable; }

    // Whether a path from data is safe to look up: relative, inside the roots.
    static bool isSafeRelativePath(const std::string& path);
    // The full path of an existing file, or nothing (with a log line for an unsafe path).
    // Safe to call from several threads at once, while nobody changes the roots or paths.
    std::optional<std::string> fullPathForFilename(const std::string& path) const;
    bool isFileExist(const std::string& path) const { return fullPathForFilename(path).has_value(); }
    // As fullPathForFilename, but a path found before is given again without looking whether
    // the file is still there: for a reader that opens the file at once and, when it cannot,
    // forgets the path (forgetFoundPath) and asks fullPathForFilename. Spares a file system
    // lookup a file.
    std::optional<std::string> rememberedPathFor(const std::string& path) const;
    void forgetFoundPath(const std::string& path) const;
    std::optional<std::string> getStringFromFile(const std::string& path) const;
    std::optional<std::vector<uint8_t>> getDataFromFile(const std::string& path) const;

    // Files of the writable folder, by relative name; the resource look-ups above never
    // see them.
    std::string writablePathFor(const std::string& name) const;
    bool writeStringToWritable(const std::string& name, const std::string& data) const;

private:
    std::optional<std::string> searchFor(const std::string& path) const;
    void forgetFoundPaths();

    std::vector<std::string> m_roots;
    std::vector<std::string> m_searchPaths;
    std::string m_writable;
    // Relative path -> the full path it was found at. Data modules load on several threads.
    mutable std::shared_mutex m_foundLock;
    mutable std::unordered_map<std::string, std::string> m_found;
};

// The writable folder by the XDG base-directory convention: $XDG_DATA_HOME/kq-client, or
// ~/.local/share/kq-client.
std::string defaultWritableFolder();

// Makes a folder and every missing folder above it with mode 0700, as the XDG convention asks
// of the folders it names: the settings and the sealed credentials' key file live there. A
// folder that exists already keeps its mode. False (with the reason in `error`) when the
// path cannot be made a folder.
bool createPrivateFolder(const std::string& dir, std::string& error);

}  // namespace engine
