/*
 * Draws a score as a row of star sprites that are made once in init() and then reused. init() and
 * updateView() run the same sequence: clamp the counts, lay out every slot as if all were visible,
 * then apply the show rule, which may hide stars and move the first two. The order matters because
 * the layout undoes what the previous show rule did. The setters only store values; a later
 * updateView() brings a new count to the screen.
 */
#include "progression/StarsView.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Create.h"
#include "engine/render/Sprite.h"
#include "platform/CPlatformDelegate.h"
#include "ui/SpriteHelpers.h"

using namespace engine;

namespace {
constexpr int kFilledTag = 1;
constexpr int kEmptyTag = 0;
// Stars beyond the third belong to the second pass; the centred row shows at most three.
constexpr int kCentredSlots = 3;
}  // namespace

StarsView* StarsView::create(const std::string& prefix, int starCount, float paddingX, bool isDisableShow,
                             int maxStarCount) {
    // The fields are filled before init() because it reads all of them to choose the pictures and
    // the size.
    return engine::createRef(new StarsView(), [&](StarsView* view) {
        view->_imgStarPrefix = prefix;
        view->_starCount = starCount;
        view->_paddingX = paddingX;
        view->_isDisableShow = isDisableShow;
        view->_maxStarCount = maxStarCount;
        return view->init();
    });
}

StarsView::StarsView() { CPlatformDelegate::getInstance()->crashlyticsLog("StarsView"); }

StarsView::~StarsView() { CPlatformDelegate::getInstance()->crashlyticsLog("~StarsView"); }

std::string StarsView::starFrame(bool filled) const {
    char name[256];
    // The prefix "star" gives "star_0_1.png" for a filled slot and "star_0_0.png" for an empty
    // one.
    std::snprintf(name, sizeof name, "%s_%d_%d.png", _imgStarPrefix.c_str(), 0, filled ? 1 : 0);
    return name;
}

void StarsView::clampCount() {
    // More slots than pictures made would leave stars without a sprite.
    _maxStarCount = std::clamp(_maxStarCount, 0, kMaxStars);
    // The maximum is clamped first, since it is the upper bound here and std::clamp needs a bound
    // that is not below 0.
    _starCount = std::clamp(_starCount, 0, _maxStarCount);
}

bool StarsView::init() {
    if (!Node::init()) {
        return false;
    }
    clampCount();
    // The empty picture sets the width of every cell and also the height of the view. Stars 40
    // wide with padding 10 and three slots give a view of 150 by 40.
    _starWidth = qev_CreateSprite(starFrame(false))->getContentSize().width;
    const float cell = _starWidth + _paddingX;
    setContentSize(Size(cell * static_cast<float>(_maxStarCount), _starWidth));
    for (int i = 0; i < _maxStarCount; ++i) {
        Sprite* star = qev_CreateSprite(starFrame(i < _starCount));
        addChild(star);
        _stars.push_back(star);
    }
    layoutSlots();
    applyShowRule(_starWidth / 2);
    return true;
}

void StarsView::updateView(int starCount) {
    _starCount = starCount;
    clampCount();
    layoutSlots();
    applyShowRule((_starWidth + _paddingX) / 2);
}

void StarsView::layoutSlots() {
    const float cell = _starWidth + _paddingX;
    const float y = getContentSize().height / 2;
    for (size_t i = 0; i < _stars.size(); ++i) {
        const bool filled = static_cast<int>(i) < _starCount;
        Sprite* star = _stars[i];
        star->setSpriteFrame(starFrame(filled));
        // Each star sits in the middle of its cell: with cells 50 wide the centres are 25, 75 and
        // 125.
        star->setPosition(cell / 2 + cell * static_cast<float>(i), y);
        star->setTag(filled ? kFilledTag : kEmptyTag);
        star->setVisible(true);
    }
}

void StarsView::applyShowRule(float pairShift) {
    if (_isDisableShow) {
        return;
    }
    // Counts above three start again from one, so 4 shows one star and 5 shows two.
    const int shown = _starCount < 4 ? _starCount : _starCount - 3;
    const float centre = getContentSize().width / 2;
    const float y = getContentSize().height / 2;
    // A pair stands at equal distances from the middle. In a view 150 wide a shift of 25 puts them
    // at 50 and 100. Three stars keep their places from layoutSlots().
    if (shown == 2 && _stars.size() >= 2) {
        _stars[0]->setPosition(centre - pairShift, y);
        _stars[1]->setPosition(centre + pairShift, y);
    } else if (shown == 1 && !_stars.empty()) {
        _stars[0]->setPosition(centre, y);
    }
    for (size_t i = 0; i < _stars.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        _stars[i]->setVisible(number <= kCentredSlots && shown >= number);
    }
}

void StarsView::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    for (size_t i = 0; i < _stars.size() && i < 3; ++i) {
        _stars[i]->setOpacity(opacity);
    }
}
