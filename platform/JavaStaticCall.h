#pragma once

#include <string>

#include "engine/java/JavaValue.h"

// Static Java calls on a given class through the engine's Java seam, with the neutral answers
// the game relies on when the class or method is missing (false, 0, 0.0, "").
namespace java_call {

// True when the method was found and called.
bool callVoid(const std::string& classPath, const std::string& method, const std::string& signature,
              const engine::JavaArgs& args = {});
bool callBool(const std::string& classPath, const std::string& method, const std::string& signature,
              const engine::JavaArgs& args = {});
int callInt(const std::string& classPath, const std::string& method, const std::string& signature,
            const engine::JavaArgs& args = {});
float callFloat(const std::string& classPath, const std::string& method, const std::string& signature,
                const engine::JavaArgs& args = {});
std::string callString(const std::string& classPath, const std::string& method, const std::string& signature,
                       const engine::JavaArgs& args = {});

}  // namespace java_call
