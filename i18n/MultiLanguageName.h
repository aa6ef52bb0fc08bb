#pragma once

#include "engine/base/Ref.h"

#include <string>

// A text (a song title or author) held in several languages at once.
class MultiLanguageName : public engine::Ref {
public:
    static MultiLanguageName* create();
    virtual bool init() { return true; }

#define OMBRELUNE_NAME_FIELD(Field)                                         \
    virtual const std::string& get##Field() const { return m_##Field; }      \
    virtual void set##Field(const std::string& value) { m_##Field = value; } \
                                                                             \
private:                                                                     \
    std::string m_##Field;                                                   \
                                                                             \
public:

    OMBRELUNE_NAME_FIELD(NameEN)
    OMBRELUNE_NAME_FIELD(NameCN)
    OMBRELUNE_NAME_FIELD(NameTW)
    OMBRELUNE_NAME_FIELD(NameFR)
    OMBRELUNE_NAME_FIELD(NameIT)
    OMBRELUNE_NAME_FIELD(NameDE)
    OMBRELUNE_NAME_FIELD(NameES)
    OMBRELUNE_NAME_FIELD(NameNL)
    OMBRELUNE_NAME_FIELD(NameRU)
    OMBRELUNE_NAME_FIELD(NameKR)
    OMBRELUNE_NAME_FIELD(NameJP)
    OMBRELUNE_NAME_FIELD(NameHU)
    OMBRELUNE_NAME_FIELD(NamePT)
    OMBRELUNE_NAME_FIELD(NameAR)
    OMBRELUNE_NAME_FIELD(NameNO)
    OMBRELUNE_NAME_FIELD(NamePL)
    OMBRELUNE_NAME_FIELD(NameVN)
    OMBRELUNE_NAME_FIELD(NameTH)

#undef OMBRELUNE_NAME_FIELD

    // The name in the active interface language; the English name when that one is empty or the
    // language has no slot here.
    std::string getName() const;
    // The same for a given language code.
    const std::string& getNameFor(int code) const;
};
