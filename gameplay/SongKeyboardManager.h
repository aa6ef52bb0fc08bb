#pragma once

#include <array>

#include "engine/base/RefPtr.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// Four keys that stand for the four columns ("key_code" = "c0;c1;c2;c3", default A S D F), and the
// on-screen key guide. The mode is switched off in this version of the game.
class SongKeyboardManager : public engine::Ref {
public:
    static SongKeyboardManager* getInstance();
    // Drops the instance so the next use reads "key_code" again (tests).
    static void destroyInstance();

    bool init();

    // The column of a key, -1 for any other key.
    int getBlockColIndex(int keyCode) const;
    int getKeyCode(int col) const { return col >= 0 && col < 4 ? _keyCodes[static_cast<std::size_t>(col)] : -1; }
    // A node of four standard tiles by one holding one animated key tip per column.
    engine::Node* getKeyboardGuideInfo();
    void pressKeyOnCol(int col);
    void releaseKeyOnCol(int col);

    static bool isKeyboardModeSupport();
    // The game never switches the mode on; tests do, to play with keys.
    static void setKeyboardModeSupportForTest(bool enabled);

private:
    SongKeyboardManager() = default;
    void showTip(int col, bool down);

    std::array<int, 4> _keyCodes{124, 142, 127, 129};
    std::array<engine::Sprite*, 4> _tips{}; // children of the guide, which keeps them alive
    engine::RefPtr<engine::Node> _guide;
};
