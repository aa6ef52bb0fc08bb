/*
 * Carries the position, the particle file name and the blend choice of one effect as unchecked
 * data.
 */
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <string>

// One particle effect drawn over a theme background.
class ThemeParticleModel : public engine::Ref {
public:
    static ThemeParticleModel* create();
    virtual bool init() { return true; }

    virtual const engine::Vec2& getParticlePos() const { return m_particlePos; }
    virtual void setParticlePos(const engine::Vec2& pos) { m_particlePos = pos; }
    // Returns a reference to the member, so a later setParticlePList() changes what the caller
    // sees.
    virtual const std::string& getParticlePList() const { return m_particlePList; }
    virtual void setParticlePList(const std::string& file) { m_particlePList = file; }
    virtual bool getIsBlendAddictive() const { return m_isBlendAddictive; }
    virtual void setIsBlendAddictive(bool additive) { m_isBlendAddictive = additive; }

private:
    engine::Vec2 m_particlePos;
    std::string m_particlePList;
    // A model whose blend flag is not set explicitly reports true.
    bool m_isBlendAddictive = true;
};
