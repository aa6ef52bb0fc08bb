#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/io/Data.h"

namespace engine {

// Hook that decodes a whole file in place after it was read: (name as the reader received it, bytes,
// length in and out, key). It may only shrink the length.
using DataDecodeFun = void (*)(const std::string& fileName, unsigned char* data, uint64_t* size, int key);

// Resource and data file access. Relative names are looked up in the search paths, in order, each taken
// relative to the resource root unless absolute; the resource root itself is searched last. Names that
// climb out (a ".." component) or absolute paths outside the resource root, the search paths and the
// writable path are refused like missing files. Safe to call from the texture loader thread.
class FileUtils {
public:
    static FileUtils* getInstance();
    static void destroyInstance();

    void setResourceRoot(const std::string& directory);
    const std::string& getResourceRoot() const { return _resourceRoot; }
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    std::vector<std::string> getSearchPaths() const;

    // The resolved absolute path, or "" when the file is missing or the name is refused.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& path) const;
    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

    // Whole-file reads; the decoding hook applies to both. Missing files give "" / a null Data.
    std::string getStringFromFile(const std::string& filename) const;
    Data getDataFromFile(const std::string& filename) const;

    // Directory for the user's files, with a trailing '/'; created on first use.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& directory);
    // Atomic replace (temporary file, flush to disk, rename). Relative paths go under the writable path.
    bool writeStringToFile(const std::string& text, const std::string& path) const;
    bool writeDataToFile(const Data& data, const std::string& path) const;
    bool removeFile(const std::string& path) const;
    // mkdir -p.
    static bool createDirectory(const std::string& path);
    // Writes all bytes to a temporary file beside `path`, syncs it, renames it over `path` and syncs the
    // directory, so that readers (and a crash at any moment) see the old or the new file, never a mix.
    static bool writeFileAtomically(const std::string& path, const void* bytes, size_t size);

    void setDataDecodeFun(DataDecodeFun hook) { _decodeFun = hook; }
    // Inserts or replaces the key of an extension (without the dot, compared exactly).
    void setEnableDataCrypto(const std::string& extension, int key) { _cryptoTable[extension] = key; }
    const std::map<std::string, int>& getDataCryptoTable() const { return _cryptoTable; }

    // Drops the cache of resolved names (after files were added or removed behind the reader's back).
    void purgeCachedEntries();

private:
    FileUtils();
    bool isAllowedAbsolute(const std::string& path) const;
    bool readWhole(const std::string& requestedName, std::vector<unsigned char>& out) const;
    void decodeIfNeeded(const std::string& requestedName, std::vector<unsigned char>& bytes) const;

    mutable std::mutex _mutex;
    std::string _resourceRoot;
    std::vector<std::string> _searchPaths;
    mutable std::unordered_map<std::string, std::string> _fullPathCache;
    mutable std::string _writablePath;
    DataDecodeFun _decodeFun = nullptr;
    std::map<std::string, int> _cryptoTable;
};

}  // namespace engine
