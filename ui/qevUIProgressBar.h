#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {
class ProgressTimer;
}

// A horizontal bar: the background picture in full, the progress picture up to the percentage,
// both filling from the left edge.
class qevUIProgressBar : public engine::Node {
public:
    // Pictures by sprite-frame name first, then by file; the background may be "" (none).
    static qevUIProgressBar* create(const std::string& progressPicture, const std::string& backgroundPicture);

    void setPercentage(float percentage);
    float getPercentage() const;
    engine::ProgressTimer* getForeground() const { return _foreground; }
    engine::ProgressTimer* getBackground() const { return _background; }

private:
    bool initWithPictures(const std::string& progressPicture, const std::string& backgroundPicture);

    engine::ProgressTimer* _foreground = nullptr;
    engine::ProgressTimer* _background = nullptr;
};
