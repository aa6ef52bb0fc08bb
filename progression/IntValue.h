#pragma once

#include "engine/base/Ref.h"

// One signed int as a notification payload (the change in diamonds of "update_diamond").
class IntValue : public engine::Ref {
public:
    static IntValue* create(int value);

    virtual int getValue() const { return m_value; }
    virtual void setValue(int value) { m_value = value; }

private:
    int m_value = 0;
};
