#pragma once
#include <random>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class PlistValue;

// The emitter settings of a particle file (the common keys of the property-list format).
struct ParticleConfig {
  int maxParticles = 0;
  float duration = -1;  // seconds; -1 emits forever
  float emissionRate = 0;  // particles per second; maxParticles / life when the file has none
  int emitterType = 0;  // 0 gravity, 1 radius
  float angle = 0, angleVariance = 0;
  float speed = 0, speedVariance = 0;
  Vec2 gravity;
  float radialAccel = 0, radialAccelVariance = 0;
  float tangentialAccel = 0, tangentialAccelVariance = 0;
  float life = 1, lifeVariance = 0;
  float startSize = 0, startSizeVariance = 0;
  float endSize = -1, endSizeVariance = 0;  // -1: keeps the start size
  Color4F startColor, startColorVariance, endColor, endColorVariance;
  Vec2 sourcePosition, sourcePositionVariance;
  float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;
  float maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
  float rotatePerSecond = 0, rotatePerSecondVariance = 0;
  bool additive = false;
  std::string textureFile;  // relative to the particle file's folder

  // False (with a log line) when the dictionary has no particles to emit.
  bool readFrom(const PlistValue& dict, const std::string& fileName);
};

// A particle emitter read from a particle file. Particles live in the emitter's own space, so
// they follow it when it moves. Its random numbers are its own: effects never disturb the shared
// generator that the game's tile layout draws from.
class ParticleSystemQuad : public Node {
 public:
  // Null and one log line when the file cannot be read.
  static ParticleSystemQuad* create(const std::string& plistFile);
  static ParticleSystemQuad* createWithConfig(const ParticleConfig& config, Texture2D* texture);
  bool initWithFile(const std::string& plistFile);
  bool initWithConfig(const ParticleConfig& config, Texture2D* texture);

  const ParticleConfig& getConfig() const { return _config; }
  ParticleConfig& config() { return _config; }
  void setTexture(Texture2D* texture) { _texture = texture; }
  Texture2D* getTexture() const { return _texture.get(); }
  void setBlendAdditive(bool additive) { _config.additive = additive; }
  bool isBlendAdditive() const { return _config.additive; }
  void setDuration(float d) { _config.duration = d; }
  float getDuration() const { return _config.duration; }
  void setTotalParticles(int n);
  int getTotalParticles() const { return _config.maxParticles; }
  void setEmissionRate(float rate) { _config.emissionRate = rate; }
  // Removes the node once it stopped emitting and its last particle died.
  void setAutoRemoveOnFinish(bool autoRemove) { _autoRemove = autoRemove; }
  bool isAutoRemoveOnFinish() const { return _autoRemove; }

  void stopSystem();
  void resetSystem();
  bool isActive() const { return _active; }
  size_t getParticleCount() const { return _particles.size(); }
  const std::string& getFile() const { return _file; }
  void setRandomSeed(uint32_t seed) { _rng.seed(seed); }

  void update(float dt) override;
  void draw(Renderer* renderer, const AffineTransform& transform) override;
  void describe(JsonWriter& writer) const override;

 protected:
  ParticleSystemQuad() = default;

 private:
  struct Particle {
    Vec2 pos, start, dir;
    float radialAccel = 0, tangentialAccel = 0;
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0, rotation = 0, deltaRotation = 0;
    float life = 0;
  };
  float rand11();
  void emitOne();

  ParticleConfig _config;
  RefPtr<Texture2D> _texture;
  std::vector<Particle> _particles;
  std::vector<RenderVertex> _vertices;
  std::vector<int> _indices;
  std::minstd_rand _rng{12345u};
  std::string _file;
  float _elapsed = 0;
  float _emitCounter = 0;
  bool _active = true;
  bool _autoRemove = false;
};

}  // namespace engine
