/*
 * Reads emitter settings from a property list, then simulates and draws the particles. Both create
 * paths end in initWithConfig, which schedules update. Each update emits new particles while the
 * system is active, then ages and moves the living ones, and draw turns them into one batch of
 * quads. Variances are applied once, at birth in emitOne; afterwards a particle changes by its
 * stored per-second deltas.
 */
#include "engine/render/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/base/JsonWriter.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/PropertyList.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

constexpr float kDegToRad = 0.01745329252f;

float num(const PlistValue& d, const char* key, float fallback = 0) {
  return static_cast<float>(d[key].asDouble(fallback));
}

// Builds four keys from the prefix: "startColor" reads startColorRed, startColorGreen,
// startColorBlue and startColorAlpha.
Color4F color(const PlistValue& d, const std::string& prefix, const Color4F& fallback) {
  return Color4F(num(d, (prefix + "Red").c_str(), fallback.r), num(d, (prefix + "Green").c_str(), fallback.g),
                 num(d, (prefix + "Blue").c_str(), fallback.b), num(d, (prefix + "Alpha").c_str(), fallback.a));
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

// Fields are filled in before the particle count is checked, so a false return still leaves this
// config overwritten.
bool ParticleConfig::readFrom(const PlistValue& d, const std::string& fileName) {
  maxParticles = d["maxParticles"].asInt(0);
  duration = num(d, "duration", -1);
  emitterType = d["emitterType"].asInt(0);
  angle = num(d, "angle");
  angleVariance = num(d, "angleVariance");
  speed = num(d, "speed");
  speedVariance = num(d, "speedVariance");
  gravity = Vec2(num(d, "gravityx"), num(d, "gravityy"));
  radialAccel = num(d, "radialAcceleration");
  radialAccelVariance = num(d, "radialAccelVariance");
  tangentialAccel = num(d, "tangentialAcceleration");
  tangentialAccelVariance = num(d, "tangentialAccelVariance");
  life = num(d, "particleLifespan", 1);
  lifeVariance = num(d, "particleLifespanVariance");
  startSize = num(d, "startParticleSize");
  startSizeVariance = num(d, "startParticleSizeVariance");
  // A negative end size tells emitOne to keep the start size for the whole life.
  endSize = num(d, "finishParticleSize", -1);
  endSizeVariance = num(d, "finishParticleSizeVariance");
  const Color4F none(0, 0, 0, 0);
  startColor = color(d, "startColor", Color4F::WHITE);
  startColorVariance = color(d, "startColorVariance", none);
  endColor = color(d, "finishColor", Color4F(1, 1, 1, 0));
  endColorVariance = color(d, "finishColorVariance", none);
  sourcePosition = Vec2(num(d, "sourcePositionx"), num(d, "sourcePositiony"));
  sourcePositionVariance = Vec2(num(d, "sourcePositionVariancex"), num(d, "sourcePositionVariancey"));
  startSpin = num(d, "rotationStart");
  startSpinVariance = num(d, "rotationStartVariance");
  endSpin = num(d, "rotationEnd");
  endSpinVariance = num(d, "rotationEndVariance");
  maxRadius = num(d, "maxRadius");
  maxRadiusVariance = num(d, "maxRadiusVariance");
  minRadius = num(d, "minRadius");
  minRadiusVariance = num(d, "minRadiusVariance");
  rotatePerSecond = num(d, "rotatePerSecond");
  rotatePerSecondVariance = num(d, "rotatePerSecondVariance");
  // GL's (source alpha, one) is the additive glow; anything else blends normally.
  additive = d["blendFuncDestination"].asInt(771) == 1;
  emissionRate = d.has("emissionRate") ? num(d, "emissionRate") : 0;
  // This rate keeps a full system steady: 200 particles living 2 seconds need 100 births per
  // second.
  if (emissionRate <= 0 && life > 0) emissionRate = static_cast<float>(maxParticles) / life;
  textureFile = d["textureFileName"].asString();
  if (maxParticles <= 0) {
    log("ParticleSystemQuad: '%s' has no particles (maxParticles %d)", fileName.c_str(), maxParticles);
    return false;
  }
  return true;
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
  return createRef(new ParticleSystemQuad(), [&](ParticleSystemQuad* p) {
    return p->initWithFile(plistFile);
  });
}

ParticleSystemQuad* ParticleSystemQuad::createWithConfig(const ParticleConfig& config, Texture2D* texture) {
  return createRef(new ParticleSystemQuad(), [&](ParticleSystemQuad* p) {
    return p->initWithConfig(config, texture);
  });
}

bool ParticleSystemQuad::initWithFile(const std::string& plistFile) {
  const std::string text = FileUtils::getInstance()->getStringFromFile(plistFile);
  PlistValue root;
  if (text.empty() || !parsePlist(text, root) || !root.isDict()) {
    log("ParticleSystemQuad: cannot read particle file '%s'", plistFile.c_str());
    return false;
  }
  ParticleConfig config;
  if (!config.readFrom(root, plistFile)) return false;
  Texture2D* texture = nullptr;
  if (!config.textureFile.empty()) {
    // Texture names are relative to the particle file; a name that is already a full
    // resource path (as exported by some tools) is tried as it stands too.
    const size_t slash = plistFile.find_last_of('/');
    // Keeps the trailing slash, so "fx/fire.plist" gives "fx/" and a texture "spark.png" is looked
    // up as "fx/spark.png".
    const std::string dir = slash == std::string::npos ? std::string() : plistFile.substr(0, slash + 1);
    FileUtils* files = FileUtils::getInstance();
    const std::string nearFile = dir + config.textureFile;
    texture = TextureCache::getInstance()->addImage(files->isFileExist(nearFile) ? nearFile : config.textureFile);
  }
  if (!initWithConfig(config, texture)) return false;
  // Set only after everything succeeded; emitters built from a config keep an empty name.
  _file = plistFile;
  return true;
}

bool ParticleSystemQuad::initWithConfig(const ParticleConfig& config, Texture2D* texture) {
  if (!Node::init()) return false;
  _config = config;
  _texture = texture;
  _particles.reserve(static_cast<size_t>(std::max(0, _config.maxParticles)));
  setAnchorPoint(Vec2(0.5f, 0.5f));
  scheduleUpdate();
  return true;
}

void ParticleSystemQuad::setTotalParticles(int n) {
  _config.maxParticles = std::max(0, n);
  // Shrinking drops surplus living particles at once. The emission rate is left as it was.
  if (_particles.size() > static_cast<size_t>(_config.maxParticles)) _particles.resize(_config.maxParticles);
}

float ParticleSystemQuad::rand11() {
  return std::uniform_real_distribution<float>(-1.0f, 1.0f)(_rng);
}

// Creates one particle from the config. The draws come from one generator in sequence, so adding,
// removing or reordering them changes how an effect looks for a given seed.
void ParticleSystemQuad::emitOne() {
  const ParticleConfig& c = _config;
  Particle p;
  p.life = std::max(0.0f, c.life + c.lifeVariance * rand11());
  // Must come before the deltas below, which divide by life. The caller still uses up an emission
  // interval for the skipped particle.
  if (p.life <= 0) return;
  p.pos = Vec2(c.sourcePosition.x + c.sourcePositionVariance.x * rand11(),
               c.sourcePosition.y + c.sourcePositionVariance.y * rand11());
  p.start = p.pos;
  auto colorWithVariance = [&](const Color4F& base, const Color4F& var) {
    return Color4F(clamp01(base.r + var.r * rand11()), clamp01(base.g + var.g * rand11()),
                   clamp01(base.b + var.b * rand11()), clamp01(base.a + var.a * rand11()));
  };
  const Color4F start = colorWithVariance(c.startColor, c.startColorVariance);
  const Color4F end = colorWithVariance(c.endColor, c.endColorVariance);
  p.color = start;
  // Change per second: alpha going from 1 to 0 over 2 seconds gives -0.5.
  p.deltaColor = Color4F((end.r - start.r) / p.life, (end.g - start.g) / p.life, (end.b - start.b) / p.life,
                         (end.a - start.a) / p.life);
  p.size = std::max(0.0f, c.startSize + c.startSizeVariance * rand11());
  if (c.endSize >= 0) {
    const float endSize = std::max(0.0f, c.endSize + c.endSizeVariance * rand11());
    p.deltaSize = (endSize - p.size) / p.life;
  }
  const float spinStart = c.startSpin + c.startSpinVariance * rand11();
  const float spinEnd = c.endSpin + c.endSpinVariance * rand11();
  p.rotation = spinStart;
  p.deltaRotation = (spinEnd - spinStart) / p.life;
  const float a = (c.angle + c.angleVariance * rand11()) * kDegToRad;
  // Type 0 flies with a velocity and accelerations; other types circle the start point while the
  // radius moves from maxRadius to minRadius over the particle's life.
  if (c.emitterType == 0) {
    const float s = c.speed + c.speedVariance * rand11();
    p.dir = Vec2(std::cos(a) * s, std::sin(a) * s);
    p.radialAccel = c.radialAccel + c.radialAccelVariance * rand11();
    p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * rand11();
  } else {
    const float startRadius = c.maxRadius + c.maxRadiusVariance * rand11();
    const float endRadius = c.minRadius + c.minRadiusVariance * rand11();
    p.radius = startRadius;
    p.deltaRadius = (endRadius - startRadius) / p.life;
    p.angle = a;
    // Holds radians per second, since update adds it to an angle in radians.
    p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVariance * rand11()) * kDegToRad;
  }
  _particles.push_back(p);
}

void ParticleSystemQuad::update(float dt) {
  if (_active && _config.emissionRate > 0) {
    const float interval = 1.0f / _config.emissionRate;
    _emitCounter += dt;
    // At 100 per second the interval is 0.01, so a step of 0.035 emits 3 particles and carries
    // 0.005 over to the next update.
    while (_particles.size() < static_cast<size_t>(_config.maxParticles) && _emitCounter > interval) {
      emitOne();
      _emitCounter -= interval;
    }
    // A full system does not bank emissions for later bursts.
    if (_emitCounter > interval) _emitCounter = std::fmod(_emitCounter, interval);
    _elapsed += dt;
    // A negative duration emits until stopSystem is called. Time counts only while the system is
    // active with a positive rate.
    if (_config.duration >= 0 && _elapsed >= _config.duration) stopSystem();
  }
  for (size_t i = 0; i < _particles.size();) {
    Particle& p = _particles[i];
    p.life -= dt;
    if (p.life <= 0) {
      // The last particle fills the gap, which avoids shifting the rest but changes their order.
      // The index does not advance, because the moved particle has yet to be updated.
      p = _particles.back();
      _particles.pop_back();
      continue;
    }
    if (_config.emitterType == 0) {
      // Radial points away from the birth position, and tangential is that direction turned 90
      // degrees counter-clockwise. A particle still at its birth position has no direction, so
      // both are zero and only gravity acts.
      Vec2 radial = p.pos - p.start;
      const float len = std::sqrt(radial.x * radial.x + radial.y * radial.y);
      radial = len > 1e-6f ? radial / len : Vec2::ZERO;
      const Vec2 tangential(-radial.y, radial.x);
      const Vec2 accel = _config.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
      // Velocity changes first, and the position then moves with the new velocity.
      p.dir += accel * dt;
      p.pos += p.dir * dt;
    } else {
      p.angle += p.degreesPerSecond * dt;
      p.radius += p.deltaRadius * dt;
      // The offset is subtracted, so angle 0 with radius 10 puts the particle 10 units left of its
      // start. New particles pass through here in the update that emits them, so they are on their
      // circle before being drawn.
      p.pos = Vec2(p.start.x - std::cos(p.angle) * p.radius, p.start.y - std::sin(p.angle) * p.radius);
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    // Variance can make the size shrink past zero before the life ends.
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
    ++i;
  }
  if (!_active && _particles.empty() && _autoRemove && getParent() != nullptr) {
    // Removing ourselves may drop the last reference; nothing may touch members afterwards.
    removeFromParentAndCleanup(true);
  }
}

// Ends emission only; living particles play out. The elapsed time stays until resetSystem clears
// it.
void ParticleSystemQuad::stopSystem() {
  _active = false;
  _emitCounter = 0;
}

// Starts over with the same settings and discards living particles. The random generator is not
// reseeded, so a replay differs unless setRandomSeed is called.
void ParticleSystemQuad::resetSystem() {
  _active = true;
  _elapsed = 0;
  _emitCounter = 0;
  _particles.clear();
}

void ParticleSystemQuad::draw(Renderer* renderer, const AffineTransform& t) {
  if (renderer == nullptr || _particles.empty()) return;
  const Color4B tint = Color4B(getDisplayedColor(), getDisplayedOpacity());
  // Sized for every particle, and reused between draws. Particles without size are skipped, so n
  // counts the quads really written and the tail beyond it is not drawn.
  _vertices.resize(_particles.size() * 4);
  _indices.resize(_particles.size() * 6);
  size_t n = 0;
  for (const Particle& p : _particles) {
    const float half = p.size / 2;
    if (half <= 0) continue;
    const float r = -p.rotation * kDegToRad;  // degrees clockwise, like node rotation
    const float cr = std::cos(r) * half, sr = std::sin(r) * half;
    // Corner offsets, already rotated and scaled: bottom left, bottom right, top left, top right.
    // Without rotation they are plus or minus half the size.
    const float cx[4] = {-cr + sr, cr + sr, -cr - sr, cr - sr};
    const float cy[4] = {-sr - cr, sr - cr, -sr + cr, sr + cr};
    // v runs downwards because images store their top row first, so the bottom corners get 1.
    const float us[4] = {0, 1, 0, 1}, vs[4] = {1, 1, 0, 0};
    // Clamped before the cast, as accumulated deltas can carry a colour slightly outside 0 to 1. A
    // value of 0.5 with a tint of 255 gives 127.
    auto channel = [](float v, uint8_t m) { return static_cast<uint8_t>(clamp01(v) * m); };
    for (int k = 0; k < 4; ++k) {
      const float x = p.pos.x + cx[k], y = p.pos.y + cy[k];
      RenderVertex& v = _vertices[n * 4 + k];
      // The node's transform is applied here, so the renderer gets transformed positions.
      v.x = t.a * x + t.c * y + t.tx;
      v.y = t.b * x + t.d * y + t.ty;
      v.u = us[k];
      v.v = vs[k];
      v.r = channel(p.color.r, tint.r);
      v.g = channel(p.color.g, tint.g);
      v.b = channel(p.color.b, tint.b);
      v.a = channel(p.color.a, tint.a);
    }
    const int base = static_cast<int>(n * 4);
    // Two triangles sharing the edge between corners 1 and 2. The second quad starts at base 4 and
    // so uses 4, 5, 6 and 6, 5, 7.
    const int order[6] = {0, 1, 2, 2, 1, 3};
    for (int k = 0; k < 6; ++k) _indices[n * 6 + k] = base + order[k];
    ++n;
  }
  if (n == 0) return;
  renderer->drawGeometry(_texture.get(), _vertices.data(), n * 4, _indices.data(), n * 6,
                         _config.additive ? BlendMode::Additive : BlendMode::Normal);
}

void ParticleSystemQuad::describe(JsonWriter& writer) const {
  Node::describe(writer);
  writer.field("file", _file);
  writer.field("particles", static_cast<int>(_particles.size()));
}

}  // namespace engine
