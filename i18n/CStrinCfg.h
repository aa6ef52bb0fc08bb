#pragma once

#include "app/CSingleton.h"

#include <cstddef>
#include <map>
#include <string>
#include <unordered_set>

// The table of user-visible texts by key, filled from XML string files; each load lays its
// entries over what the table already holds and never removes one.
class CStrinCfg : public CSingleton<CStrinCfg> {
public:
    CStrinCfg();
    ~CStrinCfg();
    CStrinCfg(const CStrinCfg&) = delete;
    CStrinCfg& operator=(const CStrinCfg&) = delete;

    // Names the file the next loadString() reads; loads nothing.
    static void setStringFile(std::string file);
    static const std::string& getStringFile();

    // Reads the current string file through the engine's file reader; a missing file leaves the
    // table unchanged.
    void loadString();

    // Lays the entries of one XML document over the table. Returns the number of entries taken;
    // malformed text takes none and logs one line.
    int loadStringFromText(const char* data, std::size_t size);

    // The text for key, or key itself (the same pointer) when the table has none. The text stays
    // readable for the life of the table, even after a later load replaced it.
    const char* operator[](const char* key) const;

    bool hasKey(const std::string& key) const;
    std::size_t size() const { return m_table.size(); }

private:
    static std::string m_strFile;

    std::map<std::string, const std::string*> m_table;
    // Every text ever loaded, once each; node storage keeps the pointers handed out stable.
    std::unordered_set<std::string> m_texts;
};

// Creates the table on first use (loading the base string file) and looks key up in it.
const char* getLocalString(const char* key);
