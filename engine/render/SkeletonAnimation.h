#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace engine {

// A minimal skeletal-animation player. An animation file (JSON, "format": "ombrelune-bones") names
// its textures (next to the file), its bones (one picture each, with a z-order and a blend mode)
// and its animations: a length in frames at the file's fps, whether it loops, and per bone a list
// of keyframes (frame; x, y, scale, scaleX, scaleY, rotation in degrees clockwise, opacity 0-255)
// between which every value is interpolated linearly. A value a keyframe leaves out keeps its
// default (0 for positions and rotation, 1 for scales, 255 for opacity).
class SkeletonAnimation : public Node {
 public:
  struct Key {
    float frame = 0;
    std::map<std::string, float> values;
  };
  struct Motion {
    std::string name;
    float frames = 0;
    bool loop = false;
    std::map<std::string, std::vector<Key>> timelines;  // bone name -> keyframes by frame
  };
  struct BoneData {
    std::string name;
    std::string texture;  // resolved picture path
    int z = 0;
    bool additive = false;
  };
  struct Data {
    std::string name;
    float fps = 60;
    std::vector<BoneData> bones;
    std::vector<Motion> motions;
    const Motion* motion(const std::string& name) const;
  };
  // complete is false when a looping animation wraps, true when a one-shot ends or play() replaces it.
  using MovementCallback = std::function<void(SkeletonAnimation*, const std::string& animation, bool complete)>;

  // Reads and registers a file under the name it declares; false (and a log line) when unreadable.
  static bool addAnimationFile(const std::string& file);
  static bool parseAnimation(const std::string& json, const std::string& file, Data& out);
  static const Data* getRegistered(const std::string& name);
  static void removeAll();
  // Null when no file registered that name.
  static SkeletonAnimation* create(const std::string& name);

  // loop: -1 as the file says, 0 once, 1 forever. An unknown name logs and changes nothing.
  bool play(const std::string& animation, int loop = -1);
  void stop();
  bool isPlaying() const { return _playing; }
  const std::string& getCurrentAnimation() const { return _current; }
  float getCurrentFrame() const { return _frame; }
  void setMovementEventCallback(const MovementCallback& callback) { _callback = callback; }
  Sprite* getBone(const std::string& name) const;
  const std::string& getAnimationName() const { return _data.name; }

  void update(float dt) override;
  void describe(JsonWriter& writer) const override;

 protected:
  SkeletonAnimation() = default;
  bool initWithData(const Data& data);
  void applyFrame(float frame);

 private:
  Data _data;
  std::map<std::string, Sprite*> _bones;  // children
  const Motion* _motion = nullptr;
  std::string _current;
  float _frame = 0;
  bool _playing = false;
  bool _loop = false;
  MovementCallback _callback;
};

}  // namespace engine
