#pragma once

#include <string>

#include "app/CSingleton.h"

// The call shapes of outbound static Java calls, all made on one class (FunctionLibrary once
// CPlatformDelegate has set the path). A missing method gives the shape's neutral answer; the two
// shapes that take an int also raise the native alert "function not exist!" titled with the method.
class CJavaHelper : public CSingleton<CJavaHelper> {
public:
    void setClassPath(const std::string& classPath) { m_classPath = classPath; }
    const std::string& getClassPath() const { return m_classPath; }

    void callStaticVoidVoidFunction(const std::string& method);
    bool callStaticBoolVoidFunction(const std::string& method);
    int callStaticIntVoidFunction(const std::string& method);
    float callStaticFloatVoidFunction(const std::string& method);
    std::string callStaticStringVoidFunction(const std::string& method);
    void callStaticVoidStringFunction(const std::string& method, const std::string& text);
    void callStaticVoidBoolFunction(const std::string& method, bool flag);
    void callStaticVoidIntFunction(const std::string& method, int value);
    void callStaticVoidString_IntFunction(const std::string& method, const std::string& text, int value);
    void callStaticVoidString3Function(const std::string& method, const std::string& a, const std::string& b,
                                       const std::string& c);
    std::string callStaticString_StringFunction(const std::string& method, const std::string& text);
    // "(Ljava/lang/String;Ljava/lang/String;)Z", false when missing.
    bool callStaticBoolString2Function(const std::string& method, const std::string& a, const std::string& b);

private:
    std::string m_classPath;
};
