/*
 * Keeps the user-visible texts in two containers that work together: a set owns each distinct
 * text, and a map points from a key into that set. A load reads the file named by the static path,
 * parses it as XML and adds or repoints keys, so a later file overrides an earlier one key by key.
 * The constructor loads at once, so a path set after construction has no effect until loadString()
 * is called.
 */
#include "i18n/CStrinCfg.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

#include <tinyxml2.h>

#include <utility>

std::string CStrinCfg::m_strFile = "config/strMap.xml";

CStrinCfg::CStrinCfg()
{
    m_table.clear();
    loadString();
}

CStrinCfg::~CStrinCfg()
{
    m_table.clear();
    m_texts.clear();
    // Another instance may be destroyed without disturbing the shared pointer.
    if (m_this == this) {
        m_this = nullptr;
    }
}

void CStrinCfg::setStringFile(std::string file)
{
    m_strFile = std::move(file);
}

const std::string& CStrinCfg::getStringFile()
{
    return m_strFile;
}

void CStrinCfg::loadString()
{
    auto* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(m_strFile)) {
        return;
    }
    const std::string text = files->getStringFromFile(m_strFile);
    loadStringFromText(text.data(), text.size());
}

int CStrinCfg::loadStringFromText(const char* data, std::size_t size)
{
    if (data == nullptr || size == 0) {
        return 0;
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(data, size) != tinyxml2::XML_SUCCESS) {
        engine::log("CStrinCfg: XML error %s", doc.ErrorStr());
        return 0;
    }
    const tinyxml2::XMLElement* root = doc.FirstChildElement("string");
    if (root == nullptr) {
        engine::log("CStrinCfg: no <string> element");
        return 0;
    }
    int taken = 0;
    // Only the first entry is found by name; every later sibling counts whatever it is called.
    for (const tinyxml2::XMLElement* item = root->FirstChildElement("item"); item != nullptr;
         item = item->NextSiblingElement()) {
        const char* key = item->Attribute("key");
        const char* value = item->Attribute("value");
        if (key == nullptr || value == nullptr) {
            continue;
        }
        // Equal texts share one node, and a text that a key pointed to before stays in the set.
        const std::string* text = &*m_texts.emplace(value).first;
        m_table[key] = text;
        // Counts accepted entries, not distinct keys: a key given twice adds 2, and its later
        // value wins.
        ++taken;
    }
    return taken;
}

const char* CStrinCfg::operator[](const char* key) const
{
    if (key == nullptr) {
        return key;
    }
    auto it = m_table.find(key);
    return it == m_table.end() ? key : it->second->c_str();
}

bool CStrinCfg::hasKey(const std::string& key) const
{
    return m_table.count(key) != 0;
}

const char* getLocalString(const char* key)
{
    return (*CStrinCfg::getInstance())[key];
}
