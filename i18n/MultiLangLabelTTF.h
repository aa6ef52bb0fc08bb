#pragma once

#include "engine/label/Label.h"

#include <string>

// A TTF label given a string key instead of a text; it re-texts itself on "notify_language".
class MultiLangLabelTTF : public engine::Label {
public:
    // Left and top aligned, sized to its text.
    static MultiLangLabelTTF* create(const std::string& key, float fontSize, const engine::Color3B& color);
    static MultiLangLabelTTF* create(const std::string& key, float fontSize, const engine::Size& dimensions,
                                     engine::TextHAlignment hAlign, engine::TextVAlignment vAlign);

    MultiLangLabelTTF();
    ~MultiLangLabelTTF() override;

    virtual const std::string& getLocalStringKey() const { return m_localStringKey; }
    virtual void setLocalStringKey(const std::string& key) { m_localStringKey = key; }
    virtual float getMaxLabelWidth() const { return m_maxLabelWidth; }
    // Shrinks the label (uniformly) so that its width fits; never enlarges, never undoes a shrink.
    virtual void setMaxLabelWidth(float width);
    virtual float getMaxLabelHeight() const { return m_maxLabelHeight; }
    virtual void setMaxLabelHeight(float height);

    // Takes the active language's font and the key's new text; the size limits are not re-applied.
    void onLanguageNotified(engine::Ref* sender);

private:
    bool initWithKey(const std::string& key, float fontSize, const engine::Size& dimensions,
                     engine::TextHAlignment hAlign, engine::TextVAlignment vAlign);

    std::string m_localStringKey;
    float m_maxLabelWidth = 0.0f;
    float m_maxLabelHeight = 0.0f;
};
