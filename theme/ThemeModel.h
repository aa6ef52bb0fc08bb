/*
 * Holds the settings of one theme as plain data with a getter and a virtual setter per field. A
 * macro generates each field together with its accessors, and the background models sit in a
 * separate list that callers fill in place. Nothing is checked here, so whoever fills a model is
 * responsible for sensible values.
 */
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/base/Vector.h"
#include "theme/ThemeBgModel.h"

#include <string>

// One skin: tile pictures, touch spots, long-tile particles, score colour, backgrounds, avatar.
class ThemeModel : public engine::Ref {
public:
    static ThemeModel* create();
    virtual bool init() { return true; }

// Each use switches to private for the member and back to public, so the next use starts in the
// right section. The getter returns a reference into the model, so it stays valid only while the
// model lives. Commas inside a default, as in Color3B(255, 255, 255), are protected by its
// parentheses.
#define OMBRELUNE_THEME_FIELD(Type, Field, Default)                     \
    virtual const Type& get##Field() const { return m_##Field; }         \
    virtual void set##Field(const Type& value) { m_##Field = value; }    \
                                                                         \
private:                                                                 \
    Type m_##Field = Default;                                            \
                                                                         \
public:

    OMBRELUNE_THEME_FIELD(int, ID, 0)
    OMBRELUNE_THEME_FIELD(engine::Color3B, ScoreColor, engine::Color3B(255, 255, 255))
    OMBRELUNE_THEME_FIELD(int, ScoreOpacity, 255)
    OMBRELUNE_THEME_FIELD(bool, IsCartoon, false)
    OMBRELUNE_THEME_FIELD(bool, IsLocked, false)
    OMBRELUNE_THEME_FIELD(int, UnlockVal, 0)
    OMBRELUNE_THEME_FIELD(std::string, AvatarIcon, "skinshop/avatar/default.png")
    OMBRELUNE_THEME_FIELD(std::string, Name, "")
    OMBRELUNE_THEME_FIELD(std::string, TileStart, "")
    OMBRELUNE_THEME_FIELD(std::string, TileShort, "")
    OMBRELUNE_THEME_FIELD(std::string, TilePress, "")
    OMBRELUNE_THEME_FIELD(std::string, TileLong, "")
    OMBRELUNE_THEME_FIELD(std::string, TileLongHead, "")
    OMBRELUNE_THEME_FIELD(std::string, TileLongCircle, "")
    OMBRELUNE_THEME_FIELD(std::string, TileLongPressTop, "")
    OMBRELUNE_THEME_FIELD(bool, HasTileLongParticle, false)
    OMBRELUNE_THEME_FIELD(std::string, TileLongParticle, "")
    OMBRELUNE_THEME_FIELD(std::string, Spot, "")
    OMBRELUNE_THEME_FIELD(std::string, Spot1, "")
    OMBRELUNE_THEME_FIELD(std::string, Spot2, "")

#undef OMBRELUNE_THEME_FIELD

    engine::Vector<ThemeBgModel*>& getBgList() { return m_bgList; }
    const engine::Vector<ThemeBgModel*>& getBgList() const { return m_bgList; }

private:
    // The list shares ownership of its entries.
    engine::Vector<ThemeBgModel*> m_bgList;
};
