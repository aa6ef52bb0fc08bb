/*
 * Holds two independent flags behind plain accessors; GameData creates and retains a fresh object
 * whenever it runs initKey.
 */
#pragma once

#include "engine/base/Ref.h"

// Start-up flags: whether song files and pictures ship obfuscated.
class GameInitData : public engine::Ref {
public:
    static GameInitData* create();
    virtual bool init() { return true; }

    virtual bool getIsSongEncrypted() const { return m_isSongEncrypted; }
    virtual void setIsSongEncrypted(bool encrypted) { m_isSongEncrypted = encrypted; }
    virtual bool getIsImageEncrypted() const { return m_isImageEncrypted; }
    virtual void setIsImageEncrypted(bool encrypted) { m_isImageEncrypted = encrypted; }

private:
    // The defaults differ: songs count as plain and images as encrypted until a setter says
    // otherwise.
    bool m_isSongEncrypted = false;
    bool m_isImageEncrypted = true;
};
