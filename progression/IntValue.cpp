/*
 * Allocates without throwing, returns null on failure, and otherwise hands back an autoreleased
 * payload that a keeper must retain.
 */
#include "progression/IntValue.h"

#include <new>

IntValue* IntValue::create(int value)
{
    auto* payload = new (std::nothrow) IntValue();
    if (payload == nullptr) {
        return nullptr;
    }
    payload->setValue(value);
    payload->autorelease();
    return payload;
}
