#pragma once

#include <vector>

namespace engine {
class Scene;
}

class TilesView;
class TileNode;

// A player for tests and the demo. It watches the tiles on the screen and plays them with injected
// touches only, like a person: down on the next tile once its bottom reaches the lower quarter of the
// screen, a short tile released a few frames later, a long tile held until it completes, the start
// tile tapped as soon as it takes touches. It can miss a given tile or tap beside it on purpose.
class Autoplay {
public:
    Autoplay();
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Watches every frame while on.
    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // The tile of that row (1-based, as the field counts them) is left alone; 0 clears it.
    void setMissAt(int row) { _missAt = row; }
    int getMissAt() const { return _missAt; }
    // The tile of that row gets a tap in another column; 0 clears it.
    void setWrongAt(int row) { _wrongAt = row; }
    int getWrongAt() const { return _wrongAt; }
    // Frames a short tile stays pressed.
    static constexpr int kShortHoldFrames = 3;

    // One look at the screen and the touches it calls for; run every frame while enabled.
    void tick();

    int getTouchesDown() const { return _touchesDown; }
    // The column tapped by the deliberate wrong tap, -1 before it.
    int getWrongColumn() const { return _wrongColumn; }

    // The field of the running scene, if it has one.
    static TilesView* findTilesView(engine::Scene* scene);

private:
    struct Finger {
        int id = 0;
        TileNode* tile = nullptr; // watched only while the field still holds it
        float x = 0, y = 0;
        int framesHeld = 0;
        bool isLong = false;
    };

    void press(TileNode* tile, float x, float y);
    void release(Finger& finger);
    bool fieldHolds(TilesView* field, TileNode* tile) const;
    bool isPressed(TileNode* tile) const;

    bool _enabled = false;
    int _missAt = 0;
    int _wrongAt = 0;
    int _wrongDone = 0;
    int _wrongColumn = -1;
    int _nextId = 100;
    int _touchesDown = 0;
    int _startCooldown = 0;
    std::vector<Finger> _fingers;
};
