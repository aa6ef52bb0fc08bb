#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
class ParticleSystemQuad;
}  // namespace engine

class qevUIProgressBar;

// The bar at the top of the game scene: it fills as tiles are played and carries one mark per star
// (five in a normal run, three in a daily challenge), each at the fill where that star is earned.
class GameProgressBar : public engine::Node {
public:
    static GameProgressBar* create(int totalSteps, bool challengeMode);

    int getCurrentSteps() const { return _currentSteps; }
    // With `updateStars` clear the bar moves but the marks keep their pictures (a star is in flight).
    void setCurrentSteps(int steps, bool updateStars);
    void updateProgressView(bool updateStars);
    // World position of mark max(i, 0) % MaxStarNum, where the flying star lands.
    engine::Vec2 getPosByStarGlobal(int index) const;
    void showFullStars();
    static std::string getProgressStarViewString(int lit);

    float getPercentage() const;
    // The picture name mark i shows now.
    std::string getStarMarkPicture(int index) const;
    bool isPointShown() const;

    virtual bool getIsChallengeMode() const { return _isChallengeMode; }
    virtual void setIsChallengeMode(bool challenge) { _isChallengeMode = challenge; }
    virtual int getTotalSteps() const { return _totalSteps; }
    virtual void setTotalSteps(int steps) { _totalSteps = steps; }
    virtual int getStarNum() const { return _starNum; }
    virtual void setStarNum(int stars) { _starNum = stars; }
    virtual int getMaxStarNum() const { return _maxStarNum; }
    virtual void setMaxStarNum(int stars) { _maxStarNum = stars; }

private:
    bool initWithSteps(int totalSteps, bool challengeMode);
    void setMarkLit(std::size_t index, bool lit);
    void showMovingParts(bool shown);

    bool _isChallengeMode = false;
    int _totalSteps = 0;
    int _starNum = 0;
    int _maxStarNum = 5;
    int _currentSteps = 0;

    qevUIProgressBar* _bar = nullptr;
    engine::Sprite* _point = nullptr;
    engine::ParticleSystemQuad* _particle = nullptr;
    engine::Sprite* _light = nullptr;
    std::vector<engine::Sprite*> _marks;
    std::vector<std::string> _markPictures;
    std::vector<float> _markX;
};
