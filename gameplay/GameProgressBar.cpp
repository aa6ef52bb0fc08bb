/*
 * Turns a count of played tiles into a fill, a moving tip and a row of star marks. A change of
 * steps passes through updateProgressView, which works out the stars and the fill from _totalSteps
 * and _currentSteps and then redraws. The star count is updated on each pass, while the mark
 * pictures change only when the caller asks, so a caller can animate a star first and refresh the
 * marks later. The vectors _marks, _markPictures and _markX are filled together in initWithSteps
 * and share one index.
 */
#include "gameplay/GameProgressBar.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/ParticleSystemQuad.h"
#include "engine/render/Sprite.h"
#include "gameplay/GamePicture.h"
#include "ui/SpriteHelpers.h"
#include "song/SongTypes.h"
#include "ui/qevUIProgressBar.h"

namespace {

constexpr float kBarHeight = 100.0f;

}  // namespace

GameProgressBar* GameProgressBar::create(int totalSteps, bool challengeMode)
{
    auto* bar = new GameProgressBar();
    if (!bar->init() || !bar->initWithSteps(totalSteps, challengeMode)) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

std::string GameProgressBar::getProgressStarViewString(int lit)
{
    char name[48];
    std::snprintf(name, sizeof name, "progressbar/star_%d.png", lit);
    return name;
}

bool GameProgressBar::initWithSteps(int totalSteps, bool challengeMode)
{
    _isChallengeMode = challengeMode;
    _totalSteps = totalSteps;
    _starNum = 0;
    _maxStarNum = challengeMode ? 3 : 5;
    _currentSteps = 0;

    _bar = qevUIProgressBar::create("progressbar/progress_front.png", "progressbar/progress_bg.png");
    if (_bar == nullptr)
        return false;
    const float width = _bar->getContentSize().width;
    setContentSize(engine::Size(width, kBarHeight));
    _bar->setPosition(width / 2, kBarHeight / 2);
    addChild(_bar);

    _point = qev_CreateSprite("progressbar/progress_point.png");
    // Anchored at its right edge, so the tip ends at the fill and its body trails behind.
    _point->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    _point->setPositionY(kBarHeight / 2);
    addChild(_point);
    _particle = engine::ParticleSystemQuad::create("particle/game_progress_dot.plist");
    if (_particle) {
        _particle->setPositionY(kBarHeight / 2);
        addChild(_particle);
    }
    _light = qev_CreateSprite("progressbar/light.png");
    _light->setPositionY(kBarHeight / 2);
    addChild(_light);
    showMovingParts(false);

    for (int i = 0; i < _maxStarNum; ++i) {
        // Mark i stands at (i + 1) / _maxStarNum of the width: with five marks on a 500 wide bar
        // they land at 100, 200 and so on, the last at the right end.
        const float x = width * static_cast<float>(i + 1) / static_cast<float>(_maxStarNum);
        engine::Sprite* mark = qev_CreateSprite(getProgressStarViewString(0));
        mark->setPosition(x, 0.55f * kBarHeight);
        addChild(mark, 1);
        _marks.push_back(mark);
        _markPictures.push_back(getProgressStarViewString(0));
        _markX.push_back(x);
    }
    return true;
}

void GameProgressBar::setMarkLit(std::size_t index, bool lit)
{
    const std::string picture = getProgressStarViewString(lit ? 1 : 0);
    if (_markPictures[index] == picture)
        return;
    engine::Sprite* old = _marks[index];
    engine::Sprite* mark = qev_CreateSprite(picture);
    // The position is copied before the old mark leaves its parent, which may free it.
    mark->setPosition(old->getPosition());
    old->removeFromParent();
    addChild(mark, 1);
    _marks[index] = mark;
    _markPictures[index] = picture;
}

void GameProgressBar::showMovingParts(bool shown)
{
    _point->setVisible(shown);
    if (_particle)
        _particle->setVisible(shown);
    _light->setVisible(shown);
}

void GameProgressBar::setCurrentSteps(int steps, bool updateStars)
{
    _currentSteps = steps;
    updateProgressView(updateStars);
}

void GameProgressBar::updateProgressView(bool updateStars)
{
    const int n = _totalSteps;
    const int t = _currentSteps;
    // Stars by the song's own thresholds, so a mark lights exactly when the run earns it.
    int stars = 0;
    for (int k = 1; k <= kMaxSongStars; ++k) {
        if (static_cast<float>(t) >= tilesStarFactor[k] * static_cast<float>(n))
            stars = k;
    }
    // With no tiles each threshold is 0, and a count of 0 would meet them all.
    if (n <= 0)
        stars = 0;
    // Stored even when the marks are left alone, so a caller that compares against getStarNum sees
    // each gain once.
    _starNum = stars;

    float f = 0.0f;
    bool full = false;
    if (n <= 0) {
        f = 0.0f;
    } else if (!_isChallengeMode) {
        // The first n tiles fill 60 percent and the next n the rest: with n = 100, t = 50 gives
        // 0.3, t = 150 gives 0.8 and t = 200 is full. The 0.6 is also where the third of five
        // marks stands.
        if (t < n)
            f = 0.6f * static_cast<float>(t) / static_cast<float>(n);
        else if (t < 2 * n)
            f = 0.6f + 0.4f * static_cast<float>(t - n) / static_cast<float>(n);
        else
            full = true;
    } else {
        if (t < n)
            f = static_cast<float>(t) / static_cast<float>(n);
        else
            full = true;
    }

    if (full) {
        if (updateStars) {
            for (std::size_t i = 0; i < _marks.size(); ++i)
                setMarkLit(i, true);
        }
        showMovingParts(false);
        _bar->setPercentage(100);
        return;
    }
    if (t < 1) {
        showMovingParts(false);
        f = 0.0f;
        _bar->setPercentage(0);
    } else {
        showMovingParts(true);
        const float x = f * getContentSize().width;
        _bar->setPercentage(f * 100.0f);
        _light->setPositionX(x);
        if (_particle)
            _particle->setPositionX(x);
        _point->setPositionX(x);
        const float pointWidth = _point->getContentSize().width;
        // Near the left end the tip is squeezed to fit: at x = 20 an 80 wide picture gets scale
        // 0.25, so it does not stick out past the bar.
        _point->setScaleX(pointWidth > 0 && x < pointWidth ? x / pointWidth : 1.0f);
    }
    if (updateStars) {
        for (std::size_t i = 0; i < _marks.size(); ++i)
            setMarkLit(i, static_cast<int>(i) < _starNum);
    }
}

engine::Vec2 GameProgressBar::getPosByStarGlobal(int index) const
{
    if (_markX.empty())
        return convertToWorldSpace(engine::Vec2(0, 0.55f * kBarHeight));
    // Negative indexes go to the first mark and large ones wrap: with three marks, index 4 gives
    // mark 1.
    const int i = std::max(index, 0) % _maxStarNum;
    return convertToWorldSpace(engine::Vec2(_markX[static_cast<std::size_t>(i)], 0.55f * kBarHeight));
}

void GameProgressBar::showFullStars()
{
    // Changes the picture only; _starNum and _currentSteps keep their values.
    showMovingParts(false);
    _bar->setPercentage(100);
    for (std::size_t i = 0; i < _marks.size(); ++i)
        setMarkLit(i, true);
}

float GameProgressBar::getPercentage() const
{
    return _bar->getPercentage();
}

std::string GameProgressBar::getStarMarkPicture(int index) const
{
    if (index < 0 || index >= static_cast<int>(_markPictures.size()))
        return "";
    return _markPictures[static_cast<std::size_t>(index)];
}

bool GameProgressBar::isPointShown() const
{
    return _point->isVisible();
}
