/*
 * Turns property-list sheets into named sprite frames that share the sheet's texture. The file
 * overloads get the texture from TextureCache and hand the text to addSpriteFramesWithFileContent,
 * which builds the frames. Two maps work together: _frames resolves a name, while _sheets
 * remembers which names a sheet registered so that it can be unloaded as a whole. A key already in
 * _sheets makes the file overloads return at once without reading anything.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/PropertyList.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

SpriteFrameCache* g_instance = nullptr;

// Keeps the trailing slash so that a file name can be appended directly: "ui/hud.plist" gives
// "ui/", a bare name gives "".
std::string directoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

Vec2 readPoint(const PlistValue& v) {
  const std::vector<float> n = parsePlistNumbers(v.asString());
  return n.size() >= 2 ? Vec2(n[0], n[1]) : Vec2::ZERO;
}

// A zero result makes createWithTexture fall back to the rectangle's own size.
Size readSize(const PlistValue& v) {
  const std::vector<float> n = parsePlistNumbers(v.asString());
  return n.size() >= 2 ? Size(n[0], n[1]) : Size::ZERO;
}

// Fewer than four numbers give the zero rectangle, which the size test in
// addSpriteFramesWithFileContent then rejects.
Rect readRect(const PlistValue& v) {
  const std::vector<float> n = parsePlistNumbers(v.asString());
  return n.size() >= 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect::ZERO;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
  if (g_instance == nullptr) g_instance = new SpriteFrameCache();
  return g_instance;
}

void SpriteFrameCache::destroyInstance() {
  delete g_instance;
  g_instance = nullptr;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  if (_sheets.count(plist) != 0) return true;
  const std::string text = FileUtils::getInstance()->getStringFromFile(plist);
  if (text.empty()) {
    log("SpriteFrameCache: cannot read sheet '%s'", plist.c_str());
    return false;
  }
  PlistValue root;
  if (!parsePlist(text, root) || !root.isDict()) {
    log("SpriteFrameCache: '%s' is not a property list", plist.c_str());
    return false;
  }
  const PlistValue& meta = root["metadata"];
  std::string textureFile = meta["textureFileName"].asString();
  if (textureFile.empty()) textureFile = meta["realTextureFileName"].asString();
  if (textureFile.empty()) {
    // With no name in the metadata the extension is swapped: "ui/hud.plist" looks for
    // "ui/hud.png". The directory is already part of the sheet path, so none is added.
    const size_t dot = plist.find_last_of('.');
    textureFile = (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
  } else {
    // Metadata names are relative to the sheet, not to the resource root.
    textureFile = directoryOf(plist) + textureFile;
  }
  Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
  if (texture == nullptr) {
    log("SpriteFrameCache: sheet '%s' has no texture '%s'", plist.c_str(), textureFile.c_str());
    return false;
  }
  // The text is parsed again there; root served here only to find the texture.
  return addSpriteFramesWithFileContent(text, texture, plist);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
  if (_sheets.count(plist) != 0) return true;
  Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
  const std::string text = FileUtils::getInstance()->getStringFromFile(plist);
  if (texture == nullptr || text.empty()) {
    log("SpriteFrameCache: cannot read sheet '%s' with '%s'", plist.c_str(), textureFile.c_str());
    return false;
  }
  return addSpriteFramesWithFileContent(text, texture, plist);
}

// Does not look in _sheets first, so a second call with the same key overwrites frames of equal
// name and extends the key's set.
bool SpriteFrameCache::addSpriteFramesWithFileContent(const std::string& plistText, Texture2D* texture,
                                                      const std::string& sheetKey) {
  PlistValue root;
  if (texture == nullptr || !parsePlist(plistText, root) || !root["frames"].isDict()) {
    log("SpriteFrameCache: sheet '%s' has no frames", sheetKey.c_str());
    return false;
  }
  // The entry is made before the loop, so a sheet whose frames are all skipped still counts as
  // loaded.
  std::set<std::string>& names = _sheets[sheetKey];
  for (const auto& entry : root["frames"].dict) {
    const PlistValue& f = entry.second;
    SpriteFrame* frame = nullptr;
    // The first key found picks the layout: textureRect, then frame, then plain width and height
    // numbers, which carry no rotation.
    if (f.has("textureRect")) {
      frame = SpriteFrame::createWithTexture(texture, readRect(f["textureRect"]), f["textureRotated"].asBool(),
                                             readPoint(f["spriteOffset"]), readSize(f["spriteSourceSize"]));
    } else if (f.has("frame")) {
      frame = SpriteFrame::createWithTexture(texture, readRect(f["frame"]), f["rotated"].asBool(),
                                             readPoint(f["offset"]), readSize(f["sourceSize"]));
    } else if (f.has("width")) {
      const Rect rect(static_cast<float>(f["x"].asDouble()), static_cast<float>(f["y"].asDouble()),
                      static_cast<float>(f["width"].asDouble()), static_cast<float>(f["height"].asDouble()));
      const Vec2 offset(static_cast<float>(f["offsetX"].asDouble()), static_cast<float>(f["offsetY"].asDouble()));
      const Size original(static_cast<float>(f["originalWidth"].asDouble()),
                          static_cast<float>(f["originalHeight"].asDouble()));
      frame = SpriteFrame::createWithTexture(texture, rect, false, offset, original);
    }
    // One bad entry is logged and skipped; the rest of the sheet still loads and the result stays
    // true.
    if (frame == nullptr || frame->getRect().size.width <= 0 || frame->getRect().size.height <= 0) {
      log("SpriteFrameCache: frame '%s' of '%s' has no rectangle", entry.first.c_str(), sheetKey.c_str());
      continue;
    }
    frame->setName(entry.first);
    _frames[entry.first] = frame;
    names.insert(entry.first);
    // Aliases share the frame object, so getName on it returns the main entry's name.
    for (const PlistValue& alias : f["aliases"].array) {
      _frames[alias.asString()] = frame;
      names.insert(alias.asString());
    }
  }
  return true;
}

// The name is not entered in _sheets, so unloading a sheet leaves this frame alone unless that
// sheet registered the same name.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (frame == nullptr || name.empty()) return;
  if (frame->getName().empty()) frame->setName(name);
  _frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = _frames.find(name);
  return it == _frames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  auto it = _sheets.find(plist);
  if (it == _sheets.end()) return;
  for (const std::string& name : it->second) _frames.erase(name);
  _sheets.erase(it);
}

// The sheets forget the name too; otherwise unloading one later would erase a frame newly added
// under it. The sheet itself still counts as loaded.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  _frames.erase(name);
  for (auto& sheet : _sheets) sheet.second.erase(name);
}

void SpriteFrameCache::removeSpriteFrames() {
  _frames.clear();
  _sheets.clear();
}

}  // namespace engine
