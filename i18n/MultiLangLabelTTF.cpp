/*
 * Builds labels from a string key and keeps them current when the interface language changes. Both
 * factories end in initWithKey(), which remembers the key, looks up its text and takes the active
 * language's font. The observer registered by the constructor later repeats the lookup with the
 * remembered key, so changing the key alone alters nothing on screen until the next notification.
 */
#include "i18n/MultiLangLabelTTF.h"

#include "i18n/CStrinCfg.h"
#include "i18n/MultiLanguageManager.h"

#include "engine/base/Create.h"
#include "engine/events/NotificationCenter.h"
// Complete type for the label members the destructor releases.
#include "engine/label/BitmapFont.h"

#include <new>

namespace {
const char* const kLanguageNotification = "notify_language";
}

MultiLangLabelTTF* MultiLangLabelTTF::create(const std::string& key, float fontSize, const engine::Color3B& color)
{
    return engine::createRef(new (std::nothrow) MultiLangLabelTTF(), [&](MultiLangLabelTTF* label) {
        label->setColor(color);
        return label->initWithKey(key, fontSize, engine::Size::ZERO, engine::TextHAlignment::LEFT,
                                  engine::TextVAlignment::TOP);
    });
}

MultiLangLabelTTF* MultiLangLabelTTF::create(const std::string& key, float fontSize, const engine::Size& dimensions,
                                             engine::TextHAlignment hAlign, engine::TextVAlignment vAlign)
{
    return engine::createRef(new (std::nothrow) MultiLangLabelTTF(), [&](MultiLangLabelTTF* label) {
        return label->initWithKey(key, fontSize, dimensions, hAlign, vAlign);
    });
}

MultiLangLabelTTF::MultiLangLabelTTF()
{
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* sender) { onLanguageNotified(sender); }, kLanguageNotification);
}

MultiLangLabelTTF::~MultiLangLabelTTF()
{
    // The observer's lambda captures this, so it must not outlive the label; a later post would
    // call into a destroyed object.
    engine::NotificationCenter::getInstance()->removeObserver(this, kLanguageNotification);
}

bool MultiLangLabelTTF::initWithKey(const std::string& key, float fontSize, const engine::Size& dimensions,
                                    engine::TextHAlignment hAlign, engine::TextVAlignment vAlign)
{
    setLocalStringKey(key);
    // The table's text is copied by the label at once, so no pointer into the table outlives a
    // language change.
    const std::string text = getLocalString(key.c_str());
    return initWithTTF(text, MultiLanguageManager::getInstance()->getLanguageFont(), fontSize, dimensions, hAlign,
                       vAlign);
}

void MultiLangLabelTTF::onLanguageNotified(engine::Ref* /*sender*/)
{
    setTTFFontFile(MultiLanguageManager::getInstance()->getLanguageFont());
    // The table never drops entries, so a key absent from the new language's file keeps the text
    // of an earlier load. Only a key that no load supplied is shown as itself.
    setString(getLocalString(m_localStringKey.c_str()));
}

void MultiLangLabelTTF::setMaxLabelWidth(float width)
{
    // The limit is recorded even when the content already fits. Content 200 wide under a limit of
    // 150 gets the scale 0.75, while content 100 wide keeps its scale.
    m_maxLabelWidth = width;
    const float contentWidth = getContentSize().width;
    if (contentWidth > width) {
        setScale(width / contentWidth);
    }
}

void MultiLangLabelTTF::setMaxLabelHeight(float height)
{
    m_maxLabelHeight = height;
    const float contentHeight = getContentSize().height;
    // The same test on the height: 80 against a limit of 60 gives 0.75.
    if (contentHeight > height) {
        setScale(height / contentHeight);
    }
}
