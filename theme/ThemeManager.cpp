/*
 * Loads the theme catalogue from JSON, lays the stored locks and choice over it, and answers
 * questions about the current theme. init sets the order: the list first, then the unlock record
 * and the selection, since both look themes up in the list. The current theme is a pointer to an
 * entry of that list, so loading a new list resets it. unlock writes the lock record through
 * saveThemeList in the form that applyUnlockRecord reads. The getters at the end have fallbacks
 * for when no theme is current.
 */
#include "theme/ThemeManager.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

const char* const kThemeFile = "db/theme_list.json";
const char* const kUnlockRecordKey = "theme_rec";
const char* const kSelectedKey = "theme_sel";

// Set by getInstance and cleared by the destructor, so a later getInstance builds a new manager.
ThemeManager* s_instance = nullptr;

// Whole numbers only; a fraction is cut, anything outside int or not a number is refused.
bool readInt(const rapidjson::Value& value, int& out)
{
    if (value.IsInt()) {
        out = value.GetInt();
        return true;
    }
    if (!value.IsNumber()) {
        return false;
    }
    const double d = value.GetDouble();
    // The range is checked before the cast, since casting a double outside int is undefined. 2.9
    // becomes 2; 3000000000 is refused.
    if (!std::isfinite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
        return false;
    }
    out = static_cast<int>(d);
    return true;
}

bool readFloat(const rapidjson::Value& value, float& out)
{
    if (!value.IsNumber()) {
        return false;
    }
    const double d = value.GetDouble();
    if (!std::isfinite(d)) {
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

// Callers must first check that the value is a JSON object. The pointer leads into the document
// and lives no longer than it.
const rapidjson::Value* member(const rapidjson::Value& object, const char* name)
{
    auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// out changes only on success, so a missing or wrongly typed field leaves the caller's value.
bool readString(const rapidjson::Value& object, const char* name, std::string& out)
{
    const rapidjson::Value* value = member(object, name);
    if (value == nullptr || !value->IsString()) {
        return false;
    }
    out.assign(value->GetString(), value->GetStringLength());
    return true;
}

uint8_t channel(int v)
{
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

// strtol with the result clamped to int: stored text may be anything.
int parseStoredInt(const std::string& text)
{
    errno = 0;
    // Text without a leading number gives 0 and "12abc" gives 12, so callers get a value whatever
    // is stored.
    long v = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void readTileFields(const rapidjson::Value& entry, ThemeModel* theme)
{
    std::string text;
    if (readString(entry, "name", text)) theme->setName(text);
    if (readString(entry, "tile_start", text)) theme->setTileStart(text);
    if (readString(entry, "tile_short", text)) theme->setTileShort(text);
    if (readString(entry, "tile_pressed", text)) theme->setTilePress(text);
    if (readString(entry, "tile_long", text)) theme->setTileLong(text);
    if (readString(entry, "tile_long_head", text)) theme->setTileLongHead(text);
    if (readString(entry, "tile_long_circle", text)) theme->setTileLongCircle(text);
    if (readString(entry, "tile_long_top", text)) theme->setTileLongPressTop(text);
    if (readString(entry, "tile_particle", text)) {
        // The name's presence turns the effect on, even when the text is empty.
        theme->setHasTileLongParticle(true);
        theme->setTileLongParticle(text);
    }
    if (readString(entry, "spot", text)) theme->setSpot(text);
    if (readString(entry, "spot_1", text)) theme->setSpot1(text);
    if (readString(entry, "spot_2", text)) theme->setSpot2(text);
}

void readParticles(const rapidjson::Value& bgEntry, ThemeBgModel* bg)
{
    const rapidjson::Value* particles = member(bgEntry, "bg_particle");
    if (particles == nullptr || !particles->IsArray()) {
        return;
    }
    for (const auto& item : particles->GetArray()) {
        // A broken effect ends the list for this background: later ones were laid out after it.
        if (!item.IsObject()) {
            break;
        }
        std::string plist;
        const rapidjson::Value* pos = member(item, "pos");
        float x = 0.0f;
        float y = 0.0f;
        // The tests run left to right, so pos is known to be an array of two or more before it is
        // indexed; further numbers are ignored.
        if (!readString(item, "plist", plist) || pos == nullptr || !pos->IsArray() || pos->Size() < 2 ||
            !readFloat((*pos)[0], x) || !readFloat((*pos)[1], y)) {
            break;
        }
        ThemeParticleModel* particle = ThemeParticleModel::create();
        particle->setParticlePList(plist);
        particle->setParticlePos(engine::Vec2(x, y));
        const rapidjson::Value* additive = member(item, "blend_additive");
        // Blending is additive unless the file says otherwise: a missing field gives true, while
        // false, 1 or "true" give false.
        particle->setIsBlendAddictive(additive == nullptr || additive->IsTrue());
        bg->getParticleList().pushBack(particle);
    }
}

void readBackgrounds(const rapidjson::Value& entry, ThemeModel* theme)
{
    const rapidjson::Value* list = member(entry, "bg");
    if (list == nullptr || !list->IsArray()) {
        return;
    }
    for (const auto& item : list->GetArray()) {
        if (!item.IsObject()) {
            continue;
        }
        ThemeBgModel* bg = ThemeBgModel::create();
        // Added before it is filled, so a background without an image keeps its place in the list
        // and its effects.
        theme->getBgList().pushBack(bg);
        std::string image;
        if (readString(item, "image", image)) {
            bg->setBgImagePath(image);
        }
        readParticles(item, bg);
    }
}

ThemeModel* readTheme(const rapidjson::Value& entry)
{
    ThemeModel* theme = ThemeModel::create();
    int number = 0;
    if (const auto* v = member(entry, "id"); v && readInt(*v, number)) {
        theme->setID(number);
    }
    if (const auto* v = member(entry, "unlock_val"); v && readInt(*v, number)) {
        theme->setUnlockVal(number);
    }
    // Colour is [r, g, b] with an optional fourth number for opacity. All three must be readable
    // or colour and opacity both stay as they were; [300, -5, 20, 400] gives (255, 0, 20) and
    // opacity 255.
    if (const auto* color = member(entry, "score_color"); color && color->IsArray() && color->Size() >= 3) {
        int r = 0;
        int g = 0;
        int b = 0;
        if (readInt((*color)[0], r) && readInt((*color)[1], g) && readInt((*color)[2], b)) {
            theme->setScoreColor(engine::Color3B(channel(r), channel(g), channel(b)));
            int opacity = 0;
            if (color->Size() >= 4 && readInt((*color)[3], opacity)) {
                theme->setScoreOpacity(std::clamp(opacity, 0, 255));
            }
        }
    }
    if (const auto* v = member(entry, "iscartoon")) {
        theme->setIsCartoon(v->IsTrue());
    }
    std::string avatar;
    if (readString(entry, "avatar", avatar)) {
        theme->setAvatarIcon(avatar);
    }
    // Must follow the unlock_val read. This is just the starting state: a stored unlock record may
    // replace it later.
    theme->setIsLocked(theme->getUnlockVal() > 0);
    readTileFields(entry, theme);
    readBackgrounds(entry, theme);
    return theme;
}

}  // namespace

ThemeManager* ThemeManager::getInstance()
{
    if (s_instance == nullptr) {
        // The pointer is set before init runs, so a getInstance call made during init gets this
        // object and does not start another.
        s_instance = new ThemeManager();
        s_instance->init();
    }
    return s_instance;
}

ThemeManager::~ThemeManager()
{
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

bool ThemeManager::init()
{
    m_themeList.clear();
    m_currentTheme = nullptr;
    setThemeCount(0);

    auto* files = engine::FileUtils::getInstance();
    if (files->isFileExist(kThemeFile)) {
        const std::string text = files->getStringFromFile(kThemeFile);
        loadThemeListFromText(text.data(), text.size());
    } else {
        engine::log("ThemeManager: %s is missing", kThemeFile);
    }

    auto* store = engine::UserDefault::getInstance();
    const std::string record = store->getStringForKey(kUnlockRecordKey, "");
    if (!record.empty()) {
        applyUnlockRecord(record);
    }
    const int firstId = m_themeList.empty() ? 0 : m_themeList.at(0)->getID();
    // A stored id that is no longer in the list ends up at the first theme. Nothing is saved here,
    // as the value was just read from the store.
    setCurrentTheme(store->getIntegerForKey(kSelectedKey, firstId), false);
    return true;
}

int ThemeManager::loadThemeListFromText(const char* data, std::size_t size)
{
    // Old themes go before the input is checked, so failed input leaves an empty list and no
    // current theme; a caller has to select a theme again.
    m_themeList.clear();
    m_currentTheme = nullptr;
    setThemeCount(0);
    if (data == nullptr || size == 0) {
        return 0;
    }
    rapidjson::Document doc;
    doc.Parse(data, size);
    if (doc.HasParseError() || !doc.IsArray() || doc.Empty()) {
        engine::log("ThemeManager: theme list is not a JSON array of themes");
        return 0;
    }
    for (const auto& entry : doc.GetArray()) {
        if (!entry.IsObject()) {
            continue;
        }
        m_themeList.pushBack(readTheme(entry));
        setThemeCount(getThemeCount() + 1);
    }
    return getThemeCount();
}

void ThemeManager::applyUnlockRecord(const std::string& record)
{
    std::size_t start = 0;
    // For ";3,1;5,0" the first piece is empty and skipped, then come "3,1" and "5,0". The last
    // piece ends at size 8, so start becomes 9 and the loop stops.
    while (start <= record.size()) {
        std::size_t end = record.find(';', start);
        if (end == std::string::npos) {
            end = record.size();
        }
        const std::string piece = record.substr(start, end - start);
        start = end + 1;
        const std::size_t comma = piece.find(',');
        if (piece.empty() || comma == std::string::npos) {
            continue;
        }
        const int id = parseStoredInt(piece.substr(0, comma));
        const std::size_t next = piece.find(',', comma + 1);
        // Text after a second comma is ignored: "3,1,9" gives "1".
        const std::string lockedText = piece.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1);
        // A record of a theme that has left the catalogue must not lock the first (free) theme.
        ThemeModel* theme = findExact(id);
        if (theme == nullptr) {
            engine::log("ThemeManager: theme_rec names unknown theme %d", id);
            continue;
        }
        // A value of 1 locks; other values unlock, including the 0 that comes from text without a
        // number.
        theme->setIsLocked(parseStoredInt(lockedText) == 1);
    }
}

// The first match wins when two themes share an id.
ThemeModel* ThemeManager::findExact(int id) const
{
    for (ThemeModel* theme : m_themeList) {
        if (theme->getID() == id) {
            return theme;
        }
    }
    return nullptr;
}

ThemeModel* ThemeManager::findTheme(int id) const
{
    ThemeModel* theme = findExact(id);
    if (theme == nullptr && !m_themeList.empty()) {
        theme = m_themeList.at(0);
    }
    return theme;
}

int ThemeManager::getThemeId() const
{
    if (m_currentTheme != nullptr) {
        return m_currentTheme->getID();
    }
    // After a bare loadThemeListFromText no theme is current, so the id of the first one stands
    // in, or 0 for an empty list.
    return m_themeList.empty() ? 0 : m_themeList.at(0)->getID();
}

void ThemeManager::setCurrentTheme(int id, bool save)
{
    m_currentTheme = findTheme(id);
    if (save && m_currentTheme != nullptr) {
        auto* store = engine::UserDefault::getInstance();
        // For an unknown id the first theme is chosen, and its id is what gets stored, not the one
        // asked for.
        store->setIntegerForKey(kSelectedKey, m_currentTheme->getID());
        store->flush();
    }
}

void ThemeManager::unlock(int id)
{
    ThemeModel* theme = findTheme(id);
    // Writes only when a lock changes, so unlocking an open theme stores nothing.
    if (theme != nullptr && theme->getIsLocked()) {
        theme->setIsLocked(false);
        saveThemeList();
    }
}

void ThemeManager::saveThemeList()
{
    std::string record;
    // The longest piece, ";-2147483648,1", is 14 characters plus the ending null, so 32 is enough.
    char piece[32];
    // Every theme is written, locked or not, and each piece starts with a semicolon; the empty
    // first piece this makes is skipped on reading.
    for (ThemeModel* theme : m_themeList) {
        std::snprintf(piece, sizeof(piece), ";%d,%d", theme->getID(), theme->getIsLocked() ? 1 : 0);
        record += piece;
    }
    auto* store = engine::UserDefault::getInstance();
    store->setStringForKey(kUnlockRecordKey, record);
    store->flush();
}

// With no current theme these give an empty string in place of reading through null.
std::string ThemeManager::getTileStart() const { return m_currentTheme ? m_currentTheme->getTileStart() : std::string(); }
std::string ThemeManager::getTileShort() const { return m_currentTheme ? m_currentTheme->getTileShort() : std::string(); }
std::string ThemeManager::getTilePressed() const { return m_currentTheme ? m_currentTheme->getTilePress() : std::string(); }
std::string ThemeManager::getTileLong() const { return m_currentTheme ? m_currentTheme->getTileLong() : std::string(); }
std::string ThemeManager::getTileLongHead() const { return m_currentTheme ? m_currentTheme->getTileLongHead() : std::string(); }
std::string ThemeManager::getTileLongCircle() const { return m_currentTheme ? m_currentTheme->getTileLongCircle() : std::string(); }
std::string ThemeManager::getTileLongPressTop() const { return m_currentTheme ? m_currentTheme->getTileLongPressTop() : std::string(); }
std::string ThemeManager::getSpot() const { return m_currentTheme ? m_currentTheme->getSpot() : std::string(); }
std::string ThemeManager::getSpot1() const { return m_currentTheme ? m_currentTheme->getSpot1() : std::string(); }
std::string ThemeManager::getSpot2() const { return m_currentTheme ? m_currentTheme->getSpot2() : std::string(); }

engine::Color3B ThemeManager::getThemeScoreColor() const
{
    return m_currentTheme ? m_currentTheme->getScoreColor() : engine::Color3B(255, 255, 255);
}

int ThemeManager::getThemeScoreOpacity() const
{
    return m_currentTheme ? m_currentTheme->getScoreOpacity() : 255;
}
