/*
 * Gives each call shape its Java signature constant, wraps the arguments as JavaValue and passes
 * them to java_call with the stored class path. JNI finds a static method by name and signature
 * together, so a Java method with other parameter or return types counts as missing. A new shape
 * therefore needs a signature that agrees exactly with the values and the return type used.
 */
#include "platform/CJavaHelper.h"

#include "engine/platform/Alert.h"
#include "platform/JavaClasses.h"
#include "platform/JavaStaticCall.h"

namespace {

// The message goes first and the method name second, where it becomes the alert's title.
void alertMissing(const std::string& method)
{
    engine::showAlert("function not exist!", method);
}

}  // namespace

// The result of callVoid is dropped, so a missing method passes unnoticed.
void CJavaHelper::callStaticVoidVoidFunction(const std::string& method)
{
    java_call::callVoid(m_classPath, method, java_sig::kVoidVoid);
}

bool CJavaHelper::callStaticBoolVoidFunction(const std::string& method)
{
    return java_call::callBool(m_classPath, method, java_sig::kBoolVoid);
}

int CJavaHelper::callStaticIntVoidFunction(const std::string& method)
{
    return java_call::callInt(m_classPath, method, java_sig::kIntVoid);
}

float CJavaHelper::callStaticFloatVoidFunction(const std::string& method)
{
    return java_call::callFloat(m_classPath, method, java_sig::kFloatVoid);
}

std::string CJavaHelper::callStaticStringVoidFunction(const std::string& method)
{
    return java_call::callString(m_classPath, method, java_sig::kStringVoid);
}

void CJavaHelper::callStaticVoidStringFunction(const std::string& method, const std::string& text)
{
    java_call::callVoid(m_classPath, method, java_sig::kVoidString, {engine::JavaValue(text)});
}

void CJavaHelper::callStaticVoidBoolFunction(const std::string& method, bool flag)
{
    java_call::callVoid(m_classPath, method, java_sig::kVoidBool, {engine::JavaValue(flag)});
}

// callVoid reports false when the method is missing, and that becomes the alert. The braces in
// int32_t{value} let the compiler reject a narrowing conversion.
void CJavaHelper::callStaticVoidIntFunction(const std::string& method, int value)
{
    if (!java_call::callVoid(m_classPath, method, java_sig::kVoidInt, {engine::JavaValue(int32_t{value})}))
        alertMissing(method);
}

// The values must stand in signature order, the string before the int.
void CJavaHelper::callStaticVoidString_IntFunction(const std::string& method, const std::string& text, int value)
{
    if (!java_call::callVoid(m_classPath, method, java_sig::kVoidStringInt,
                             {engine::JavaValue(text), engine::JavaValue(int32_t{value})}))
        alertMissing(method);
}

// All three values are strings, so the compiler cannot catch a swapped pair; keep the order of the
// Java parameters.
void CJavaHelper::callStaticVoidString3Function(const std::string& method, const std::string& a,
                                                const std::string& b, const std::string& c)
{
    java_call::callVoid(m_classPath, method, java_sig::kVoidString3,
                        {engine::JavaValue(a), engine::JavaValue(b), engine::JavaValue(c)});
}

// The caller gets the same type of answer whether Java replied or the method is missing, with no
// alert to tell them apart.
std::string CJavaHelper::callStaticString_StringFunction(const std::string& method, const std::string& text)
{
    return java_call::callString(m_classPath, method, java_sig::kStringString, {engine::JavaValue(text)});
}

bool CJavaHelper::callStaticBoolString2Function(const std::string& method, const std::string& a,
                                                const std::string& b)
{
    return java_call::callBool(m_classPath, method, java_sig::kBoolString2, {engine::JavaValue(a), engine::JavaValue(b)});
}
