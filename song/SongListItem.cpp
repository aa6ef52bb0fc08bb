/*
 * Builds and refreshes one row of the song list. initItem creates the child nodes once; retext
 * then fills in the song's texts, and updateView chooses what is visible from the song's lock
 * state. updateRecord points an existing row at another song and repeats both steps, so a row can
 * be reused without rebuilding. Taps on the like button go through SongDataManager, the listen
 * button opens a dialog, and the start button hands the row to a callback.
 */
#include "song/SongListItem.h"

#include <string>

#include "engine/base/Create.h"
#include "engine/events/NotificationCenter.h"
#include "engine/label/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "i18n/CStrinCfg.h"
#include "i18n/MultiLangLabelTTF.h"
#include "i18n/MultiLanguageManager.h"
#include "platform/UxAdsDelegate.h"
#include "progression/ScreenLinks.h"
#include "progression/StarsView.h"
#include "song/SongData.h"
#include "song/SongDataManager.h"
#include "ui/MySprite.h"
#include "ui/SpriteHelpers.h"

using namespace engine;

namespace {
const Rect kItemBgInsets(40, 50, 90, 58);
// Title and author colours come in pairs, one pair for each state updateView distinguishes:
// playable, locked by stars, and to be bought.
const Color3B kTitleAvailable(30, 90, 125);
const Color3B kAuthorAvailable(138, 180, 228);
const Color3B kTitleStars(84, 105, 125);
const Color3B kAuthorStars(156, 178, 200);
const Color3B kTitleBuy(235, 90, 90);
const Color3B kAuthorBuy(235, 155, 150);
const Color3B kStarsRequired(156, 178, 200);
constexpr float kPairGap = 8.0f;
// Measured from the left edge of the stars-required text to the position of its icon.
constexpr float kStarsRequiredGap = 22.0f;

void setTextColor(Label* label, const Color3B& color) { label->setTextColor(Color4B(color.r, color.g, color.b, 255)); }

// Anchored at the middle of the left edge, so text of any length grows to the right from a fixed
// point. The centring of the price in updateView counts on this anchor.
Label* makeLabel(const std::string& text, const std::string& font, float size, const Color3B& color) {
    Label* label = Label::createWithTTF(text, font, size);
    setTextColor(label, color);
    label->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    return label;
}

std::string languageFont() { return MultiLanguageManager::getInstance()->getLanguageFont(); }
}  // namespace

SongListItem* SongListItem::create(const Size& size, SongData* song) {
    return engine::createRef(new SongListItem(), [&](SongListItem* item) {
        return item->initItem(size, song);
    });
}

SongListItem::SongListItem() = default;

// The language observer captures a raw pointer to this row, so it has to be gone before the row
// is.
SongListItem::~SongListItem() { NotificationCenter::getInstance()->removeAllObservers(this); }

// Background, listen and like sprites may be missing, and the row is built without them. The start
// button is required, since the play label, diamond, price and video icon are its children. Every
// label has to exist before retext and updateView run at the end, because those use them
// unchecked.
bool SongListItem::initItem(const Size& size, SongData* song) {
    if (!Node::init() || !song) {
        return false;
    }
    _itemSize = size;
    _songRecord = song;
    setContentSize(size);
    const float w = size.width;
    const float h = size.height;

    _background = Scale9Sprite::createWithSpriteFrameName("song/item_bg_0.png", kItemBgInsets);
    if (_background) {
        _background->setPreferredSize(Size(w + 10, h + 10));
        _background->setPosition(w / 2, h / 2 - 4);
        addChild(_background);
    }
    _icon = qev_CreateSprite("song/song_icon_0.png");
    _icon->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    _icon->setPosition(0, h / 2);
    addChild(_icon);

    _listen = MySprite::createWithSpriteFrameName(
        "song/listen.png", [this](Ref* sender) { onListenClick(sender); }, kClickEffectShrink);
    if (_listen) {
        // Without swallowing, the touch also reaches the nodes beneath, so a drag that begins on
        // the button can still move a scrolling list.
        _listen->setIsSwallowTouch(false);
        _listen->setTouchAreaSize(Size(80, 80));
        _listen->setPosition(80, h / 2);
        addChild(_listen);
    }

    _number = makeLabel("", languageFont(), 30, Color3B::WHITE);
    _number->setPosition(12, 128);
    addChild(_number, 1);
    _title = makeLabel("", languageFont(), 30, kTitleAvailable);
    _title->setPosition(188, 116);
    addChild(_title, 1);
    _author = makeLabel("", languageFont(), 22, kAuthorAvailable);
    _author->setPosition(188, 78);
    addChild(_author, 1);

    _stars = StarsView::create("song/star", song->getStarCount(), 5.0f, true, _maxStarsCount);
    _stars->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    _stars->setPosition(188, 31);
    addChild(_stars);

    _like = MySprite::createWithSpriteFrameName(
        "song/like_0.png", [this](Ref* sender) { onLikeClick(sender); }, kClickEffectShrink);
    if (_like) {
        _like->setIsSwallowTouch(false);
        _like->setTouchAreaSizeScale(2.0f);
        _like->setPosition(386, 34);
        addChild(_like);
    }

    _startBtn = MySprite::createWithSpriteFrameName(
        "song/btn_start.png", [this](Ref* sender) { onStartCallback(sender); }, kClickEffectShrink);
    if (!_startBtn) {
        return false;
    }
    _startBtn->setIsSwallowTouch(false);
    _startBtn->setPosition(w - 95, 50);
    addChild(_startBtn);
    // Positions of the button's children are in its own coordinates, so they are centred on its
    // size and not on the row's.
    const Size button = _startBtn->getContentSize();
    _playLabel = MultiLangLabelTTF::create("btn_play", 34, Color3B::WHITE);
    _playLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _playLabel->setPosition(button.width / 2, button.height / 2);
    _startBtn->addChild(_playLabel, 1);
    _diamond = qev_CreateSprite("song/diamond.png");
    _startBtn->addChild(_diamond, 1);
    _price = makeLabel("", languageFont(), 32, Color3B::WHITE);
    _startBtn->addChild(_price, 1);
    _video = qev_CreateSprite("song/video.png");
    _video->setPosition(button.width / 2, button.height / 2 - 1);
    _startBtn->addChild(_video, 1);

    _starsRequired = Label::createWithTTF("", "fonts/arial.ttf", 26);
    setTextColor(_starsRequired, kStarsRequired);
    _starsRequired->setAnchorPoint(Vec2::ANCHOR_MIDDLE_RIGHT);
    _starsRequired->setPosition(w - 22, h / 2);
    addChild(_starsRequired, 1);
    _starsRequiredIcon = qev_CreateSprite("song/star_required_grey.png");
    addChild(_starsRequiredIcon, 1);

    // Subscribed only after the stars-required label and its icon exist, because the handler
    // rewrites the one and moves the other.
    NotificationCenter::getInstance()->addObserver(
        this, [this](Ref* sender) { onLanguageNotified(sender); }, "notify_language");

    // Texts come first: updateView measures the width of the price label to centre it beside the
    // diamond, so an older text would misplace the pair.
    retext();
    updateView();
    return true;
}

void SongListItem::retext() {
    _number->setString(std::to_string(_songRecord->getIndex()));
    _title->setString(_songRecord->getTitle());
    _author->setString(_songRecord->getAuthor());
    // Filled in for every song, even one that shows no price; updateView decides whether the label
    // is visible.
    _price->setString(std::to_string(_songRecord->getUnlockVal()));
    retextStarsRequired();
}

void SongListItem::retextStarsRequired() {
    _starsRequired->setString(formatLocalInt(getLocalString("song_stars_required"), _songRecord->getUnlockVal()));
    // The label is anchored on its right edge, so its left edge is its position minus its width.
    // In a row 640 wide the right edge is at 618; a text 150 wide starts at 468 and the icon goes
    // to 446. This has to be redone whenever the text changes, since its width changes too.
    const float left = _starsRequired->getPositionX() - _starsRequired->getContentSize().width;
    _starsRequiredIcon->setPosition(left - kStarsRequiredGap, _itemSize.height / 2);
}

void SongListItem::updateRecord(SongData* song) {
    // A null song is ignored and the row goes on showing its previous one.
    if (!song) {
        return;
    }
    _songRecord = song;
    retext();
    _stars->updateView(song->getStarCount());
    updateView();
}

void SongListItem::updateView() {
    // Everything that depends on the state is hidden first and each branch shows only its own
    // parts, so a reused row keeps nothing from the song it showed before.
    _playLabel->setVisible(false);
    _diamond->setVisible(false);
    _price->setVisible(false);
    _video->setVisible(false);
    _startBtn->setVisible(false);
    _starsRequired->setVisible(false);
    _starsRequiredIcon->setVisible(false);
    _startBtn->setCallbackActiveTimes(0);
    _startBtn->setIsOnlyOnceClick(false);

    const char* background = "song/item_bg_0.png";
    const char* icon = "song/song_icon_0.png";
    Color3B title = kTitleAvailable;
    Color3B author = kAuthorAvailable;
    const SONG_UNLOCK_TYPE type = _songRecord->getUnlockType();
    if (_songRecord->isAvailableForPlay()) {
        _startBtn->setSpriteFrame("song/btn_start.png");
        _startBtn->setVisible(true);
        // A playable song needs no colours or frames of its own here, because the defaults above
        // already describe this state.
        _playLabel->setVisible(true);
    } else if (type == SONG_UNLOCK_TYPE_STARS) {
        background = "song/item_bg_2.png";
        icon = "song/song_icon_2.png";
        title = kTitleStars;
        author = kAuthorStars;
        // Songs locked by stars get no button at all, only the number of stars they need.
        _starsRequired->setVisible(true);
        _starsRequiredIcon->setVisible(true);
    } else {
        background = "song/item_bg_1.png";
        icon = "song/song_icon_1.png";
        title = kTitleBuy;
        author = kAuthorBuy;
        _startBtn->setSpriteFrame("song/btn_buy.png");
        _startBtn->setVisible(true);
        // The video icon appears only if a reward ad is loaded at this moment; otherwise the song
        // is offered at its diamond price. The check is not repeated until the next updateView.
        if (type == SONG_UNLOCK_TYPE_VIDEO && UxAdsDelegate::getInstance()->isRewardAdsLoaded()) {
            _video->setVisible(true);
        } else {
            // Read after the switch to the buy frame, so the centring uses the size of the frame
            // on show. For a button 160 wide, a diamond of 40 and a price of 52, the total with
            // the gap is 100 and the left edge is 30. The diamond is then centred at 50 and the
            // price starts at 78.
            const Size button = _startBtn->getContentSize();
            const float diamondWidth = _diamond->getContentSize().width;
            const float total = diamondWidth + kPairGap + _price->getContentSize().width;
            const float left = button.width / 2 - total / 2;
            _diamond->setPosition(left + diamondWidth / 2, button.height / 2);
            _price->setPosition(left + diamondWidth + kPairGap, button.height / 2);
            _diamond->setVisible(true);
            _price->setVisible(true);
        }
    }
    if (_background) {
        _background->setSpriteFrame(background);
        // The size is given again after the frame swap, so the background keeps covering the row
        // whatever size the new frame has.
        _background->setPreferredSize(Size(_itemSize.width + 10, _itemSize.height + 10));
    }
    _icon->setSpriteFrame(icon);
    setTextColor(_title, title);
    setTextColor(_author, author);
    refreshLike();
}

// Kept apart from updateView so that a tap on the like button changes only this sprite.
void SongListItem::refreshLike() {
    if (_like) {
        _like->setSpriteFrame(_songRecord->getIsLiked() ? "song/like_1.png" : "song/like_0.png");
    }
}

void SongListItem::onLanguageNotified(Ref*) { retextStarsRequired(); }

void SongListItem::onListenClick(Ref*) { ScreenLinks::openSongListenDialog(_songRecord); }

void SongListItem::onLikeClick(Ref*) {
    SongDataManager::getInstance()->playClickEffect();
    // The manager finds the song by id and flips the flag on its own object. refreshLike then
    // reads the flag from _songRecord, so the sprite follows only if the row holds that same
    // catalogue object.
    SongDataManager::getInstance()->saveIsLiked(_songRecord->getID(), !_songRecord->getIsLiked());
    refreshLike();
}

void SongListItem::onStartCallback(Ref*) {
    if (_startCallback) {
        // The callback may remove this row from its parent and drop the last reference to it. The
        // extra one keeps the row, and the callback stored in it, alive until the call returns, so
        // nothing may use the row after the release.
        retain();
        _startCallback(this);
        release();
    }
}
