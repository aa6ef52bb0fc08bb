#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Label;
class Sprite;
}
class MySprite;

// A light sweep across `node`: a flash picture, clipped to the stencil picture, crosses the node in
// `moveTime` seconds after `delay`, fading in and out in `fadeTime`, then rests `pause` seconds; with
// `repeat` forever. Returns the flash sprite.
engine::Sprite* createSlashOnNode(engine::Node* node, const std::string& stencilFrame, const std::string& flashFrame,
                                  bool repeat, float moveTime, float fadeTime, float pause, float delay);

// The results screen's reward offer: a picture-button that plays a rewarded video when tapped and,
// once the video was watched, grants its reward (doRewardAni, per kind). A cancelled or failed video
// re-arms the button.
class GameOverRewardItemBase : public engine::Node {
public:
    using RewardCallback = std::function<void(engine::Ref* sender)>;

    void onExit() override;

    // Builds the picture and the button; the item's content size becomes the picture's.
    virtual void initView();
    // What a watched video grants.
    virtual void doRewardAni() = 0;
    virtual const std::string& getBgFileName() const { return _bgFileName; }
    virtual void setBgFileName(const std::string& name) { _bgFileName = name; }
    virtual const RewardCallback& getRewardCallback() const { return _rewardCallback; }
    virtual void setRewardCallback(const RewardCallback& callback) { _rewardCallback = callback; }
    virtual int getDiamondNum() const { return _diamondNum; }
    virtual void setDiamondNum(int diamonds) { _diamondNum = diamonds; }

    void onRewardClick(engine::Ref* sender);
    void startSplashAni(float delay, float moveTime);
    void startBreathAni(float delay);
    void startTipsAni();

    MySprite* getRewardButton() const { return _rewardBtn; }
    engine::Sprite* getPicture() const { return _bg; }

protected:
    // Sets the picture and amount, runs the node's init and initView.
    bool initItem(const std::string& picture, int diamonds);
    // The granting kinds: run the reward callback and hide the button for good.
    void grantAndHide();
    // The "+N" amount of the diamond kinds, centred on its anchor; the caller places it on the picture.
    engine::Label* makeAmountLabel(float fontSize) const;

    std::string _bgFileName;
    RewardCallback _rewardCallback;
    int _diamondNum = 0;
    engine::Sprite* _bg = nullptr;
    MySprite* _rewardBtn = nullptr;
};
