#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// A row of star pictures: MaxStarCount slots, the first StarCount of them filled. The pictures are the
// sprite frames "<prefix>_0_1.png" (filled) and "<prefix>_0_0.png" (empty). With IsDisableShow every
// slot shows; otherwise only the earned stars show, centred.
class StarsView : public engine::Node {
public:
    static StarsView* create(const std::string& prefix, int starCount, float paddingX, bool isDisableShow,
                             int maxStarCount);

    StarsView();
    ~StarsView() override;

    bool init() override;
    // Shows a new number of stars (clamped to 0 .. MaxStarCount).
    void updateView(int starCount);
    // Applies to the first three stars.
    void setOpacity(uint8_t opacity) override;

    virtual int getStarCount() const { return _starCount; }
    virtual void setStarCount(int count) { _starCount = count; }
    virtual float getPaddingX() const { return _paddingX; }
    virtual void setPaddingX(float padding) { _paddingX = padding; }
    virtual const std::string& getImgStarPrefix() const { return _imgStarPrefix; }
    virtual void setImgStarPrefix(const std::string& prefix) { _imgStarPrefix = prefix; }
    virtual bool getIsDisableShow() const { return _isDisableShow; }
    virtual void setIsDisableShow(bool disable) { _isDisableShow = disable; }
    virtual int getMaxStarCount() const { return _maxStarCount; }
    virtual void setMaxStarCount(int count) { _maxStarCount = count; }

    const std::vector<engine::Sprite*>& getStars() const { return _stars; }

private:
    static constexpr int kMaxStars = 5;

    std::string starFrame(bool filled) const;
    void clampCount();
    // Pictures, positions and tags of every slot for the current count.
    void layoutSlots();
    // Which stars show, and the centring of one or two earned stars.
    void applyShowRule(float pairShift);

    int _starCount = 0;
    float _paddingX = 0.0f;
    std::string _imgStarPrefix;
    bool _isDisableShow = false;
    int _maxStarCount = kMaxStars;
    std::vector<engine::Sprite*> _stars;
    float _starWidth = 0.0f;
};
