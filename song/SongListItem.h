#pragma once

#include <functional>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
class Scale9Sprite;
class Sprite;
}  // namespace engine
class MultiLangLabelTTF;
class MySprite;
class SongData;
class StarsView;

// One song row: number, title, author, stars, a like toggle, a listen button and a play or buy
// button whose look follows the song's lock state. The play or buy button reports to StartCallback
// with the row; what a tap does (play, unlock, open the shop) is the owner's.
class SongListItem : public engine::Node {
public:
    using StartCallback = std::function<void(engine::Ref* item)>;

    static SongListItem* create(const engine::Size& size, SongData* song);

    SongListItem();
    ~SongListItem() override;

    virtual engine::Size getItemSize() const { return _itemSize; }
    virtual void setItemSize(const engine::Size& size) { _itemSize = size; }
    virtual SongData* getSongRecord() const { return _songRecord; }
    virtual void setSongRecord(SongData* song) { _songRecord = song; }
    virtual int getMaxStarsCount() const { return _maxStarsCount; }
    virtual void setMaxStarsCount(int count) { _maxStarsCount = count; }
    virtual const StartCallback& getStartCallback() const { return _startCallback; }
    virtual void setStartCallback(const StartCallback& callback) { _startCallback = callback; }
    virtual MySprite* getStartBtn() const { return _startBtn; }
    virtual void setStartBtn(MySprite* button) { _startBtn = button; }

    // Shows another song in this row.
    void updateRecord(SongData* song);
    // Button, pictures and colours for the song's lock state.
    void updateView();
    void onLanguageNotified(engine::Ref* sender);
    void onListenClick(engine::Ref* sender);
    void onLikeClick(engine::Ref* sender);
    void onStartCallback(engine::Ref* sender);

    engine::Label* getTitleLabel() const { return _title; }
    engine::Label* getAuthorLabel() const { return _author; }
    engine::Label* getNumberLabel() const { return _number; }
    engine::Label* getPriceLabel() const { return _price; }
    engine::Label* getStarsRequiredLabel() const { return _starsRequired; }
    MultiLangLabelTTF* getPlayLabel() const { return _playLabel; }
    engine::Sprite* getDiamondIcon() const { return _diamond; }
    engine::Sprite* getVideoIcon() const { return _video; }
    engine::Sprite* getStarsRequiredIcon() const { return _starsRequiredIcon; }
    engine::Scale9Sprite* getBackground() const { return _background; }
    engine::Sprite* getIcon() const { return _icon; }
    StarsView* getStarsView() const { return _stars; }
    MySprite* getLikeButton() const { return _like; }

private:
    bool initItem(const engine::Size& size, SongData* song);
    void refreshLike();
    void retextStarsRequired();
    void retext();

    engine::Size _itemSize;
    SongData* _songRecord = nullptr;
    int _maxStarsCount = 5;
    StartCallback _startCallback;
    MySprite* _startBtn = nullptr;

    engine::Scale9Sprite* _background = nullptr;
    engine::Sprite* _icon = nullptr;
    MySprite* _listen = nullptr;
    engine::Label* _number = nullptr;
    engine::Label* _title = nullptr;
    engine::Label* _author = nullptr;
    StarsView* _stars = nullptr;
    MySprite* _like = nullptr;
    MultiLangLabelTTF* _playLabel = nullptr;
    engine::Sprite* _diamond = nullptr;
    engine::Label* _price = nullptr;
    engine::Sprite* _video = nullptr;
    engine::Label* _starsRequired = nullptr;
    engine::Sprite* _starsRequiredIcon = nullptr;
};
