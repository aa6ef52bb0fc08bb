/*
 * Resolves resource names to file paths, reads whole files through an optional decoding hook, and
 * writes files by replacing them in one step. Reads go through readWhole, which takes its path
 * from fullPathForFilename and so gets the refusal rules and the cache; string and data writes end
 * in writeFileAtomically. _mutex guards the search paths and the cache of resolved names, and
 * whatever changes the lookup order must clear that cache. Set the decoding hook and its keys
 * before other threads start reading, since they are not locked.
 */
#include "engine/io/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {
FileUtils* g_fileUtils = nullptr;
std::mutex g_instanceMutex;

// An empty directory stays empty; adding a slash would turn it into the filesystem root.
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

std::string join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return withSlash(dir) + name;
}

// Looks for a whole component equal to "..", so "a/../b" is caught while "a..b/c" passes. A
// trailing slash leaves start equal to the size, which the <= admits as one last empty component.
bool hasParentComponent(const std::string& path) {
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Compares with the slash added, so "/data/app" covers "/data/app/x" but not "/data/apple/x".
bool startsWithDir(const std::string& path, const std::string& dir) {
    if (dir.empty()) return false;
    std::string d = withSlash(dir);
    return path.compare(0, d.size(), d) == 0;
}

std::string currentDirectory() {
    char buf[4096];
    if (::getcwd(buf, sizeof buf)) return buf;
    return ".";
}
}  // namespace

FileUtils* FileUtils::getInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_fileUtils) g_fileUtils = new FileUtils();
    return g_fileUtils;
}

// Pointers from getInstance() dangle after this; the next call builds a new object without the old
// search paths, hook and keys.
void FileUtils::destroyInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    delete g_fileUtils;
    g_fileUtils = nullptr;
}

FileUtils::FileUtils() {
    // Tests and tools point at the generated asset tree through the environment.
    const char* assets = std::getenv("OMBRELUNE_ASSETS");
    _resourceRoot = withSlash(assets && *assets ? std::string(assets) : currentDirectory());
}

void FileUtils::setResourceRoot(const std::string& directory) {
    std::lock_guard<std::mutex> lock(_mutex);
    // A relative directory is fixed against the current one now, so a later chdir does not move
    // the root.
    std::string dir = isAbsolutePath(directory) ? directory : join(currentDirectory(), directory);
    _resourceRoot = withSlash(dir);
    _fullPathCache.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (front) {
        _searchPaths.insert(_searchPaths.begin(), path);
    } else {
        _searchPaths.push_back(path);
    }
    _fullPathCache.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(_mutex);
    _searchPaths = paths;
    _fullPathCache.clear();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _searchPaths;
}

void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(_mutex);
    _fullPathCache.clear();
}

// Call with _mutex held: it reads the search paths and does not lock, as std::mutex cannot be
// locked twice by one thread.
bool FileUtils::isAllowedAbsolute(const std::string& path) const {
    if (startsWithDir(path, _resourceRoot)) return true;
    if (startsWithDir(path, getWritablePath())) return true;
    for (const std::string& sp : _searchPaths) {
        if (isAbsolutePath(sp) && startsWithDir(path, sp)) return true;
    }
    return false;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    if (hasParentComponent(filename)) {
        log("FileUtils: refused '%s' (climbs out of the resource root)", filename.c_str());
        return "";
    }
    std::lock_guard<std::mutex> lock(_mutex);
    if (isAbsolutePath(filename)) {
        if (!isAllowedAbsolute(filename)) {
            log("FileUtils: refused '%s' (outside the resource root)", filename.c_str());
            return "";
        }
        return isRegularFile(filename) ? filename : "";
    }
    // Only successful lookups are cached, so a file that was missing is found as soon as it
    // appears. A hit is returned without checking the disk again.
    auto cached = _fullPathCache.find(filename);
    if (cached != _fullPathCache.end()) return cached->second;
    // With root "/res/" and search paths "hd" and "/opt/x", "a.png" is tried as "/res/hd/a.png",
    // "/opt/x/a.png" and last "/res/a.png".
    for (const std::string& sp : _searchPaths) {
        std::string base = isAbsolutePath(sp) ? sp : join(_resourceRoot, sp);
        std::string candidate = join(base, filename);
        if (isRegularFile(candidate)) {
            _fullPathCache[filename] = candidate;
            return candidate;
        }
    }
    std::string candidate = join(_resourceRoot, filename);
    if (isRegularFile(candidate)) {
        _fullPathCache[filename] = candidate;
        return candidate;
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

// Relative paths are tried under the resource root only, not in the search paths.
bool FileUtils::isDirectoryExist(const std::string& path) const {
    if (hasParentComponent(path)) return false;
    std::string full = isAbsolutePath(path) ? path : join(_resourceRoot, path);
    struct stat st {};
    return ::stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::readWhole(const std::string& requestedName, std::vector<unsigned char>& out) const {
    std::string full = fullPathForFilename(requestedName);
    if (full.empty()) return false;
    FILE* f = std::fopen(full.c_str(), "rb");
    if (!f) {
        log("FileUtils: cannot open '%s': %s", full.c_str(), std::strerror(errno));
        return false;
    }
    out.clear();
    unsigned char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.insert(out.end(), chunk, chunk + n);
    // fread returns 0 both at the end and on an error; ferror tells them apart, and it must be
    // asked before fclose.
    bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) {
        log("FileUtils: read error on '%s'", full.c_str());
        return false;
    }
    decodeIfNeeded(requestedName, out);
    return true;
}

void FileUtils::decodeIfNeeded(const std::string& requestedName, std::vector<unsigned char>& bytes) const {
    // The extension comes from the name the caller used (for an absolute read, that is the path).
    size_t dot = requestedName.find_last_of('.');
    if (dot == std::string::npos || dot + 1 >= requestedName.size()) return;
    if (!_decodeFun) return;
    auto entry = _cryptoTable.find(requestedName.substr(dot + 1));
    if (entry == _cryptoTable.end()) return;
    // In: the bytes available; out: the bytes that remain. If the hook turns 100 into 84 the
    // buffer is cut to 84, while a larger result is ignored because the buffer did not grow.
    uint64_t size = bytes.size();
    _decodeFun(requestedName, bytes.data(), &size, entry->second);
    if (size < bytes.size()) bytes.resize(static_cast<size_t>(size));
}

// A failed read and an empty file both give ""; use getDataFromFile where the difference matters.
std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::vector<unsigned char> bytes;
    if (!readWhole(filename, bytes)) return "";
    return std::string(bytes.begin(), bytes.end());
}

Data FileUtils::getDataFromFile(const std::string& filename) const {
    std::vector<unsigned char> bytes;
    if (!readWhole(filename, bytes)) return Data();
    return Data(std::move(bytes));
}

// Chosen once and then remembered, so later changes to the environment have no effect. It must not
// lock _mutex, because isAllowedAbsolute calls it with the lock already held.
std::string FileUtils::getWritablePath() const {
    if (_writablePath.empty()) {
        std::string dir;
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
            dir = join(xdg, "ombrelune");
        } else if (const char* home = std::getenv("HOME"); home && *home) {
            dir = join(home, ".local/share/ombrelune");
        } else {
            dir = join(currentDirectory(), "userdata");
        }
        createDirectory(dir);
        _writablePath = withSlash(dir);
    }
    return _writablePath;
}

void FileUtils::setWritablePath(const std::string& directory) {
    std::string dir = isAbsolutePath(directory) ? directory : join(currentDirectory(), directory);
    createDirectory(dir);
    _writablePath = withSlash(dir);
}

bool FileUtils::createDirectory(const std::string& path) {
    if (path.empty()) return false;
    std::string partial;
    size_t pos = 0;
    // Creates one level per pass: "/a/b" gives "/a", then find returns npos and substr yields the
    // whole path. Searching from pos + 1 skips the leading slash.
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty()) continue;
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
            log("FileUtils: cannot create directory '%s': %s", partial.c_str(), std::strerror(errno));
            return false;
        }
    }
    struct stat st {};
    // EEXIST is also returned when a plain file has that name, so the last level is checked for
    // being a directory.
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        log("FileUtils: '%s' exists and is not a directory", path.c_str());
        return false;
    }
    return true;
}

// The temporary file sits beside the target because rename cannot cross filesystems. The target's
// directory must already exist, and size 0 produces an empty file.
bool FileUtils::writeFileAtomically(const std::string& path, const void* bytes, size_t size) {
    static std::atomic<unsigned> counter{0};
    // Unique per process and call, so two writers never share a temporary file.
    std::string tmp = path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("FileUtils: cannot create '%s': %s", tmp.c_str(), std::strerror(errno));
        return false;
    }
    const char* p = static_cast<const char*>(bytes);
    size_t left = size;
    // write may take fewer bytes than asked: if 4 of 10 go out, p moves on by 4 and the loop sends
    // the other 6.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            log("FileUtils: write to '%s' failed: %s", tmp.c_str(), std::strerror(errno));
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data must be on disk before the rename makes it the file, or a power cut could leave an empty one.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        log("FileUtils: sync of '%s' failed: %s", tmp.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // rename replaces an existing target in one step, so no reader finds the path missing or half
    // written.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        log("FileUtils: cannot replace '%s': %s", path.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // The directory is not synced: after a power cut the rename may be lost, which leaves the old file,
    // still whole; that is all the store promises.
    return true;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
    std::string full = isAbsolutePath(path) ? path : getWritablePath() + path;
    return writeFileAtomically(full, text.data(), text.size());
}

bool FileUtils::writeDataToFile(const Data& data, const std::string& path) const {
    std::string full = isAbsolutePath(path) ? path : getWritablePath() + path;
    return writeFileAtomically(full, data.getBytes(), data.getSize());
}

bool FileUtils::removeFile(const std::string& path) const {
    std::string full = isAbsolutePath(path) ? path : getWritablePath() + path;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Cache hits are not checked against the disk, so an entry left here would still name the
        // deleted file.
        _fullPathCache.clear();
    }
    return ::unlink(full.c_str()) == 0;
}

}  // namespace engine
