#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/base/Vector.h"
#include "theme/ThemeModel.h"

#include <cstddef>
#include <string>

// The theme catalogue read from "db/theme_list.json", which themes are unlocked ("theme_rec") and
// which one is in use ("theme_sel"). Every lookup of an unknown id falls back to the first theme.
class ThemeManager : public engine::Ref {
public:
    static ThemeManager* getInstance();

    ThemeManager() = default;
    ~ThemeManager() override;

    // Reads the catalogue and the stored unlock and selection records; calling it again starts over.
    virtual bool init();

    // Replaces the catalogue with the themes of one JSON document; returns how many were read.
    // Malformed text reads none.
    int loadThemeListFromText(const char* data, std::size_t size);

    virtual int getThemeCount() const { return m_themeCount; }
    virtual void setThemeCount(int count) { m_themeCount = count; }

    ThemeModel* getTheme() const { return m_currentTheme; }
    int getThemeId() const;
    const engine::Vector<ThemeModel*>& getThemeList() const { return m_themeList; }
    // The theme with this id; the first theme when none has it; null with an empty catalogue.
    ThemeModel* findTheme(int id) const;

    void setCurrentTheme(int id, bool save);
    void unlock(int id);
    void saveThemeList();

    std::string getTileStart() const;
    std::string getTileShort() const;
    std::string getTilePressed() const;
    std::string getTileLong() const;
    std::string getTileLongHead() const;
    std::string getTileLongCircle() const;
    std::string getTileLongPressTop() const;
    std::string getSpot() const;
    std::string getSpot1() const;
    std::string getSpot2() const;
    engine::Color3B getThemeScoreColor() const;
    int getThemeScoreOpacity() const;

private:
    void applyUnlockRecord(const std::string& record);
    ThemeModel* findExact(int id) const;

    int m_themeCount = 0;
    ThemeModel* m_currentTheme = nullptr;  // one of m_themeList, which keeps it alive
    engine::Vector<ThemeModel*> m_themeList;
};
