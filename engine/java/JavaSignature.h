#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/java/JavaValue.h"

namespace engine {

// A JNI method descriptor such as "(Ljava/lang/String;I)V", limited to the types of JavaType.
struct JavaSignature {
    std::vector<JavaType> params;
    JavaType result = JavaType::Void;

    // nullopt for malformed descriptors and for types the bridge does not carry (long, arrays, ...).
    static std::optional<JavaSignature> parse(const std::string& descriptor);

    // Fits the arguments to the parameter list: ints are accepted where a float or boolean is
    // declared (automation input has no separate number types). nullopt when they do not fit.
    std::optional<JavaArgs> fit(const JavaArgs& args) const;
};

}  // namespace engine
