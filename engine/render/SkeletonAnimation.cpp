/*
 * Loads bone animations from JSON and plays them on a tree of sprites, one child per bone.
 * addAnimationFile() parses a file into a registry shared by all instances, and create() looks a
 * name up there, so files must be added first. Each instance works on its own copy of the data, so
 * clearing the registry leaves existing ones intact. After play() picks a motion, update()
 * advances the frame counter and applyFrame() samples the keyframes into the sprites. The callback
 * gets true when a motion ends or is replaced and false when it loops.
 */
#include "engine/render/SkeletonAnimation.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/base/JsonWriter.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

std::map<std::string, SkeletonAnimation::Data>& registry() {
  static std::map<std::string, SkeletonAnimation::Data> data;
  return data;
}

// Values that leave a sprite unchanged: scales are multiplied together, so they default to 1, and
// opacity defaults to fully visible.
float defaultValue(const std::string& key) {
  if (key == "scale" || key == "scaleX" || key == "scaleY") return 1;
  if (key == "opacity") return 255;
  return 0;
}

// Value of key at frame, interpolated between the keyframes that have it.
float sample(const std::vector<SkeletonAnimation::Key>& keys, const std::string& key, float frame) {
  // Needs keys sorted by frame: before ends as the last key at or before the frame, after as the
  // first at or after it. Keys lacking this value are passed over, so each value interpolates
  // across them.
  const SkeletonAnimation::Key* before = nullptr;
  const SkeletonAnimation::Key* after = nullptr;
  for (const auto& k : keys) {
    if (k.values.count(key) == 0) continue;
    if (k.frame <= frame) before = &k;
    if (k.frame >= frame && after == nullptr) after = &k;
  }
  if (before == nullptr && after == nullptr) return defaultValue(key);
  // Outside the keyed range the nearest key's value is held rather than extrapolated.
  if (before == nullptr) return after->values.at(key);
  // Also covers landing exactly on a key, where the division below would be by zero. With two keys
  // on one frame the later one wins there, which makes a sudden jump possible.
  if (after == nullptr || after->frame <= before->frame) return before->values.at(key);
  // With x 0 at frame 0 and 100 at frame 10, frame 4 gives t 0.4 and x 40.
  const float t = (frame - before->frame) / (after->frame - before->frame);
  const float a = before->values.at(key), b = after->values.at(key);
  return a + (b - a) * t;
}

}  // namespace

// The first motion of that name wins. The pointer refers into motions and lasts only as long as
// that vector is unchanged.
const SkeletonAnimation::Motion* SkeletonAnimation::Data::motion(const std::string& n) const {
  for (const Motion& m : motions) {
    if (m.name == n) return &m;
  }
  return nullptr;
}

// Builds into a local Data and moves it to out at the end, so a rejected file leaves out as it
// was. Optional fields of the wrong type count as missing.
bool SkeletonAnimation::parseAnimation(const std::string& json, const std::string& file, Data& out) {
  rapidjson::Document doc;
  doc.Parse(json.c_str(), json.size());
  if (doc.HasParseError() || !doc.IsObject()) {
    log("SkeletonAnimation: '%s' is not JSON", file.c_str());
    return false;
  }
  // The object check comes first because rapidjson's HasMember() may only be called on an object.
  auto str = [](const rapidjson::Value& v, const char* key) -> std::string {
    return v.IsObject() && v.HasMember(key) && v[key].IsString() ? v[key].GetString() : std::string();
  };
  auto number = [](const rapidjson::Value& v, const char* key, float fallback) {
    return v.IsObject() && v.HasMember(key) && v[key].IsNumber() ? v[key].GetFloat() : fallback;
  };
  if (str(doc, "format") != "ombrelune-bones") {
    log("SkeletonAnimation: '%s' is not an animation file", file.c_str());
    return false;
  }
  Data data;
  data.name = str(doc, "name");
  data.fps = number(doc, "fps", 60);
  // A rate of zero or less would stop the frame counter or run it backwards.
  if (data.fps <= 0) data.fps = 60;
  // Texture paths are relative to the animation file: "fx/a.json" naming "b.png" gives "fx/b.png".
  const size_t slash = file.find_last_of('/');
  const std::string dir = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
  std::map<std::string, std::string> textures;
  if (doc.HasMember("textures") && doc["textures"].IsObject()) {
    for (const auto& member : doc["textures"].GetObject()) {
      if (member.value.IsString()) textures[member.name.GetString()] = dir + member.value.GetString();
    }
  }
  if (doc.HasMember("bones") && doc["bones"].IsArray()) {
    for (const auto& b : doc["bones"].GetArray()) {
      BoneData bone;
      bone.name = str(b, "name");
      const std::string tex = str(b, "texture");
      // Bones refer to textures by key, so the table above must be filled first. An unknown key
      // leaves the path empty, and initWithData() then makes a sprite without a picture.
      bone.texture = textures.count(tex) != 0 ? textures[tex] : std::string();
      bone.z = static_cast<int>(number(b, "z", 0));
      bone.additive = str(b, "blend") == "additive";
      // Timelines and getBone() find a bone by name, so one without a name could not be reached.
      if (!bone.name.empty()) data.bones.push_back(bone);
    }
  }
  if (doc.HasMember("animations") && doc["animations"].IsArray()) {
    for (const auto& a : doc["animations"].GetArray()) {
      Motion m;
      m.name = str(a, "name");
      m.frames = number(a, "frames", 0);
      m.loop = a.IsObject() && a.HasMember("loop") && a["loop"].IsBool() && a["loop"].GetBool();
      if (a.IsObject() && a.HasMember("timelines") && a["timelines"].IsObject()) {
        for (const auto& timeline : a["timelines"].GetObject()) {
          if (!timeline.value.IsArray()) continue;
          // The entry is created even for an empty array. Such a bone counts as animated, and
          // applyFrame() resets it to the default values.
          std::vector<Key>& keys = m.timelines[timeline.name.GetString()];
          for (const auto& k : timeline.value.GetArray()) {
            if (!k.IsObject()) continue;
            Key key;
            key.frame = number(k, "frame", 0);
            for (const auto& field : k.GetObject()) {
              const std::string name = field.name.GetString();
              // "frame" is the key's time; each other numeric field becomes a value that can be
              // sampled.
              if (name != "frame" && field.value.IsNumber()) key.values[name] = field.value.GetFloat();
            }
            keys.push_back(key);
          }
          // sample() depends on this order. The stable sort keeps keys on the same frame in file
          // order, which decides the one that wins.
          std::stable_sort(keys.begin(), keys.end(), [](const Key& l, const Key& r) { return l.frame < r.frame; });
        }
      }
      if (!m.name.empty()) data.motions.push_back(m);
    }
  }
  // The name is the registry key, so it is required. Motions are not: without them play() simply
  // finds nothing.
  if (data.name.empty() || data.bones.empty()) {
    log("SkeletonAnimation: '%s' has no name or no bones", file.c_str());
    return false;
  }
  out = std::move(data);
  return true;
}

bool SkeletonAnimation::addAnimationFile(const std::string& file) {
  const std::string json = FileUtils::getInstance()->getStringFromFile(file);
  if (json.empty()) {
    log("SkeletonAnimation: cannot read '%s'", file.c_str());
    return false;
  }
  Data data;
  if (!parseAnimation(json, file, data)) return false;
  const std::string name = data.name;
  // Registered under the name inside the file, not its path; a second file with the same name
  // replaces the first.
  registry()[name] = std::move(data);
  return true;
}

// Null when the name is unknown. The pointer is valid until removeAll(), and adding the same name
// again changes the data behind it.
const SkeletonAnimation::Data* SkeletonAnimation::getRegistered(const std::string& name) {
  auto it = registry().find(name);
  return it == registry().end() ? nullptr : &it->second;
}

void SkeletonAnimation::removeAll() { registry().clear(); }

SkeletonAnimation* SkeletonAnimation::create(const std::string& name) {
  const Data* data = getRegistered(name);
  if (data == nullptr) {
    log("SkeletonAnimation: no animation file registered '%s'", name.c_str());
    return nullptr;
  }
  return createRef(new SkeletonAnimation(), [&](SkeletonAnimation* s) {
    return s->initWithData(*data);
  });
}

bool SkeletonAnimation::initWithData(const Data& data) {
  if (!Node::init()) return false;
  _data = data;
  for (const BoneData& b : _data.bones) {
    Sprite* sprite = b.texture.empty() ? nullptr : Sprite::create(b.texture);
    // A bone whose texture is absent or fails to load still gets a sprite, so it can be found and
    // moved like the others.
    if (sprite == nullptr) sprite = Sprite::create();
    sprite->setBlendAdditive(b.additive);
    sprite->setName(b.name);
    addChild(sprite, b.z);
    _bones[b.name] = sprite;
  }
  // Updates run from here on but do nothing until play() sets a motion.
  scheduleUpdate();
  return true;
}

Sprite* SkeletonAnimation::getBone(const std::string& name) const {
  auto it = _bones.find(name);
  return it == _bones.end() ? nullptr : it->second;
}

// An unknown name returns false and leaves the current motion running. A negative loop takes the
// file's setting, 0 plays once and a positive value repeats.
bool SkeletonAnimation::play(const std::string& animation, int loop) {
  const Motion* m = _data.motion(animation);
  if (m == nullptr) {
    log("SkeletonAnimation: '%s' has no animation '%s'", _data.name.c_str(), animation.c_str());
    return false;
  }
  // Reports the interrupted motion while _current still holds its name.
  if (_playing && _callback) _callback(this, _current, true);
  _motion = m;
  _current = animation;
  _loop = loop < 0 ? m->loop : loop > 0;
  _frame = 0;
  _playing = true;
  // Shows the first pose at once instead of leaving the old one up until the next update.
  applyFrame(0);
  return true;
}

// Bones keep their current pose and the callback is not called.
void SkeletonAnimation::stop() { _playing = false; }

void SkeletonAnimation::applyFrame(float frame) {
  if (_motion == nullptr) return;
  for (auto& entry : _bones) {
    auto it = _motion->timelines.find(entry.first);
    // A bone without a timeline in this motion keeps whatever pose it had, including one left by
    // an earlier motion.
    if (it == _motion->timelines.end()) continue;
    const auto& keys = it->second;
    Sprite* s = entry.second;
    const float scale = sample(keys, "scale", frame);
    s->setPosition(sample(keys, "x", frame), sample(keys, "y", frame));
    // The common scale multiplies the one for each axis: scale 0.5 with scaleX 2 gives 1.
    s->setScaleX(scale * sample(keys, "scaleX", frame));
    s->setScaleY(scale * sample(keys, "scaleY", frame));
    s->setRotation(sample(keys, "rotation", frame));
    // Clamped before the cast, since converting an out-of-range float to uint8_t is undefined.
    s->setOpacity(static_cast<uint8_t>(std::clamp(sample(keys, "opacity", frame), 0.0f, 255.0f)));
  }
}

void SkeletonAnimation::update(float dt) {
  if (!_playing || _motion == nullptr) return;
  _frame += dt * _data.fps;
  const float length = std::max(_motion->frames, 0.0f);
  if (_frame >= length) {
    // A motion of zero length cannot loop, as fmod by zero gives NaN; it ends on its first update
    // instead.
    if (_loop && length > 0) {
      // Keeps the overshoot so the loop stays in time: frame 45 of 40 continues at 5. Several laps
      // within one update still give a single callback.
      _frame = std::fmod(_frame, length);
      applyFrame(_frame);
      if (_callback) _callback(this, _current, false);
      return;
    }
    // Clamping to the end makes the last pose exact however large the final step was.
    _frame = length;
    applyFrame(_frame);
    // Cleared before the callback, so a play() made inside it neither reports this motion a second
    // time nor gets switched off afterwards.
    _playing = false;
    if (_callback) {
      // The callback may drop the last outside reference; this one keeps the object alive until
      // the call returns.
      RefPtr<SkeletonAnimation> keep(this);
      _callback(this, _current, true);
    }
    return;
  }
  applyFrame(_frame);
}

void SkeletonAnimation::describe(JsonWriter& writer) const {
  Node::describe(writer);
  writer.field("animation", _data.name);
  writer.field("playing", _current);
}

}  // namespace engine
