/*
 * Pairs a background's picture path with its particle effects as plain data that a loader fills in
 * after create.
 */
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "theme/ThemeParticleModel.h"

#include <string>

// One background picture of a theme with the particle effects drawn over it.
class ThemeBgModel : public engine::Ref {
public:
    static ThemeBgModel* create();
    virtual bool init() { return true; }

    virtual const std::string& getBgImagePath() const { return m_bgImagePath; }
    virtual void setBgImagePath(const std::string& path) { m_bgImagePath = path; }

    // Hands out the list itself, so ThemeManager's loader adds effects to it in place.
    engine::Vector<ThemeParticleModel*>& getParticleList() { return m_particleList; }
    const engine::Vector<ThemeParticleModel*>& getParticleList() const { return m_particleList; }

private:
    std::string m_bgImagePath;
    engine::Vector<ThemeParticleModel*> m_particleList;
};
