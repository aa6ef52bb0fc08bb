/*
 * Offers small helpers for creating sprites by name, splitting text and inserting a number into a
 * format.
 */
#include "ui/SpriteHelpers.h"

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

using namespace engine;

// Tries a cached sprite frame first, then a file, and finally falls back to an empty sprite, which
// still carries the requested name. The bool argument is ignored.
Sprite* qev_CreateSprite(const std::string& name, bool) {
    Sprite* sprite = nullptr;
    if (SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        sprite = Sprite::createWithSpriteFrameName(name);
    } else if (!name.empty()) {
        sprite = Sprite::create(name);
    }
    if (!sprite) {
        sprite = Sprite::create();
    }
    sprite->setName(name);
    return sprite;
}

std::vector<std::string> splitString(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    // An empty separator would match everywhere and never advance.
    if (separator.empty()) {
        log("splitString: empty separator");
        return pieces;
    }
    size_t start = 0;
    size_t found;
    // A piece is stored when the separator that ends it is found: "1,,2," split at "," gives "1",
    // an empty piece and "2".
    while ((found = text.find(separator, start)) != std::string::npos) {
        pieces.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    return pieces;
}

// Replaces each %d with the same value and %% with one percent sign, so "%d%%" with 95 gives
// "95%". Other sequences, and a lone % at the end, are copied unchanged.
std::string formatLocalInt(const std::string& format, int value) {
    std::string out;
    out.reserve(format.size() + 8);
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == 'd') {
                out += std::to_string(value);
                ++i;
                continue;
            }
            if (format[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}
