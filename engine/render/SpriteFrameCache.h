#pragma once
#include <map>
#include <set>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// Sprite frames by name, filled from property-list sheets: a "frames" dictionary (frame,
// offset, rotated, sourceSize; or textureRect, spriteOffset, textureRotated, spriteSourceSize)
// and "metadata" naming the texture file next to the sheet.
class SpriteFrameCache {
 public:
  static SpriteFrameCache* getInstance();
  static void destroyInstance();

  // False (and one log line) when the sheet or its texture cannot be read.
  bool addSpriteFramesWithFile(const std::string& plist);
  bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
  bool addSpriteFramesWithFileContent(const std::string& plistText, Texture2D* texture, const std::string& sheetKey);
  bool isSpriteFramesWithFileLoaded(const std::string& plist) const { return _sheets.count(plist) != 0; }
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);

  SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  void removeSpriteFramesFromFile(const std::string& plist);
  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFrames();
  size_t getSpriteFrameCount() const { return _frames.size(); }

 private:
  SpriteFrameCache() = default;
  std::map<std::string, RefPtr<SpriteFrame>> _frames;
  std::map<std::string, std::set<std::string>> _sheets;  // sheet file -> names it added
};

}  // namespace engine
