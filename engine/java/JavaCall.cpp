/*
 * Renders a call as one line, such as a/B.run(I)V (7), and appends the word missing when the
 * callee was not found.
 */
#include "engine/java/JavaCall.h"

namespace engine {

std::string JavaCall::describe() const
{
    std::string text = classPath + "." + method + signature + " (";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i)
            text += ", ";
        text += args[i].describe();
    }
    text += ")";
    if (!found)
        text += " missing";
    return text;
}

}  // namespace engine
