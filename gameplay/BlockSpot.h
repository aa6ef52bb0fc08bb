#pragma once

#include "engine/render/Sprite.h"

// The ripple under the finger on a held long tile: two pictures, one shrinking and one spreading.
class BlockSpot : public engine::Sprite {
public:
    static BlockSpot* create();
    bool init() override;

    void startSpot();

private:
    engine::Sprite* _spot1 = nullptr;
    engine::Sprite* _spot2 = nullptr;
};
