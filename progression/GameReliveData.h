#pragma once

#include "engine/base/Ref.h"

// Whether the player was already granted a revive for rating the app ("relive_rate").
class GameReliveData : public engine::Ref {
public:
    static GameReliveData* getInstance();
    // For tests: the next getInstance() reads the store again.
    static void destroyInstance();

    virtual bool getIsReliveRated() const { return m_isReliveRated; }
    // Also stores the flag.
    virtual void setIsReliveRated(bool rated);

private:
    GameReliveData();

    static GameReliveData* _instance;
    bool m_isReliveRated = false;
};
