#pragma once

#include <string>

#include "engine/java/JavaValue.h"

namespace engine {

// One call that crossed the bridge, in either direction, as the recorders keep it.
struct JavaCall {
    std::string classPath;  // JNI form, "com/ombrelune/game/FunctionLibrary"
    std::string method;
    std::string signature;
    JavaArgs args;
    bool found = true;  // false when the callee did not exist

    // "com/ombrelune/game/FunctionLibrary.doRate()V [] " style line for logs and test failures.
    std::string describe() const;
};

}  // namespace engine
