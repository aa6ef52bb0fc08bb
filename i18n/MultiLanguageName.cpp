/*
 * Picks the variant of a multi-language text that suits an interface language. getName() reads the
 * current code from the language manager at each call and returns a copy, so a caller that keeps
 * the result must ask again after a language change. getNameFor() does the choosing and returns a
 * reference into this object, valid only while the object lives.
 */
#include "i18n/MultiLanguageName.h"

#include "engine/base/Create.h"

#include "i18n/MultiLanguageManager.h"

#include <new>

MultiLanguageName* MultiLanguageName::create()
{
    return engine::createRef(new (std::nothrow) MultiLanguageName(), [&](MultiLanguageName* name) {
        return name->init();
    });
}

std::string MultiLanguageName::getName() const
{
    return getNameFor(MultiLanguageManager::getInstance()->getCurLanguageType());
}

const std::string& MultiLanguageName::getNameFor(int code) const
{
    const std::string* pick = nullptr;
    switch (code) {
    case LANGUAGE_ENGLISH: pick = &getNameEN(); break;
    case LANGUAGE_CHINESE: pick = &getNameCN(); break;
    case LANGUAGE_CHINESE_TRADITION: pick = &getNameTW(); break;
    case LANGUAGE_FRENCH: pick = &getNameFR(); break;
    case LANGUAGE_ITALIAN: pick = &getNameIT(); break;
    case LANGUAGE_GERMAN: pick = &getNameDE(); break;
    case LANGUAGE_SPANISH: pick = &getNameES(); break;
    case LANGUAGE_DUTCH: pick = &getNameNL(); break;
    case LANGUAGE_RUSSIAN: pick = &getNameRU(); break;
    case LANGUAGE_KOREAN: pick = &getNameKR(); break;
    case LANGUAGE_JAPANESE: pick = &getNameJP(); break;
    case LANGUAGE_HUNGARIAN: pick = &getNameHU(); break;
    case LANGUAGE_PORTUGUESE: pick = &getNamePT(); break;
    case LANGUAGE_ARABIC: pick = &getNameAR(); break;
    case LANGUAGE_NORWEGIAN: pick = &getNameNO(); break;
    case LANGUAGE_POLISH: pick = &getNamePL(); break;
    case LANGUAGE_VIETNAMESE: pick = &getNameVN(); break;
    case LANGUAGE_THAI: pick = &getNameTH(); break;
    // Codes without a field, such as Turkish (16) or Farsi (24), leave pick null and end in the
    // English name.
    default: break;
    }
    // The English name is returned unchecked, so the result is empty when it is empty too.
    if (pick == nullptr || pick->empty()) {
        return getNameEN();
    }
    return *pick;
}
