/*
 * Lets an automation driver watch and drive the border between game and Java side. One command
 * writes the recorded outbound calls as JSON, the other turns JSON arguments into Java values and
 * invokes a registered native callback. The first handler keeps a reference to the Java side,
 * which must therefore live as long as the driver can run commands.
 */
#include "desktop/java/DesktopJavaCommands.h"

#include <cmath>
#include <limits>

#include "desktop/AutomationDriver.h"
#include "desktop/java/DesktopJavaSide.h"
#include "engine/base/JsonWriter.h"
#include "engine/java/JavaNativeRegistry.h"

namespace {

// Void and a null string both come out as JSON null; the signature written with the call tells
// them apart.
void writeValue(engine::JsonWriter& out, const engine::JavaValue& value)
{
    switch (value.type()) {
    case engine::JavaType::Void: out.null(); break;
    case engine::JavaType::Boolean: out.value(value.asBool()); break;
    case engine::JavaType::Int: out.value(static_cast<int>(value.asInt())); break;
    case engine::JavaType::Float: out.value(static_cast<double>(value.asFloat())); break;
    case engine::JavaType::String:
        if (value.isNull())
            out.null();
        else
            out.value(value.asString());
        break;
    }
}

// JSON has one number type: whole numbers in int range become Java ints, others floats; the
// callback's descriptor then fits them (an int may also stand for a float or a boolean).
bool toJava(const DriverValue& in, engine::JavaValue& out)
{
    switch (in.type) {
    case DriverValue::Type::String: out = engine::JavaValue(in.text); return true;
    case DriverValue::Type::Bool: out = engine::JavaValue(in.flag); return true;
    case DriverValue::Type::Null: out = engine::JavaValue::nullString(); return true;
    case DriverValue::Type::Number:
        // 3 and 3.0 both become the int 3, while 2.5 and 3000000000 become floats. The range is
        // tested before the cast, since converting a double that does not fit an int32_t is
        // undefined.
        if (std::floor(in.number) == in.number && in.number >= std::numeric_limits<int32_t>::min() &&
            in.number <= std::numeric_limits<int32_t>::max())
            out = engine::JavaValue(static_cast<int32_t>(in.number));
        else
            out = engine::JavaValue(static_cast<float>(in.number));
        return true;
    case DriverValue::Type::Other: break;
    }
    // The caller's value is left unchanged in this case.
    return false;
}

}  // namespace

void registerDesktopJavaCommands(AutomationDriver& driver, DesktopJavaSide& side)
{
    driver.registerCommand("java_calls", [&side](const DriverArgs&, engine::JsonWriter& reply, std::string&) {
        reply.key("calls").startArray();
        for (const engine::JavaCall& call : side.getJava().takeCalls()) {
            reply.startObject();
            reply.field("class", call.classPath).field("method", call.method).field("signature", call.signature);
            reply.key("args").startArray();
            for (const engine::JavaValue& arg : call.args)
                writeValue(reply, arg);
            reply.endArray();
            reply.field("found", call.found);
            reply.endObject();
        }
        reply.endArray();
        return true;
    });

    // Names, argument shape and argument types are checked before invoke(), so a command refused
    // by those checks never reaches the game. Each failure sets error and returns false.
    driver.registerCommand("java_callback", [](const DriverArgs& args, engine::JsonWriter& reply, std::string& error) {
        const std::string cls = args.getString("class");
        const std::string method = args.getString("method");
        if (cls.empty() || method.empty()) {
            error = "java_callback needs \"class\" and \"method\"";
            return false;
        }
        // A missing "args" passes, for callbacks without parameters; a value of another type is
        // refused rather than ignored.
        if (args.has("args") && !args.isArray("args")) {
            error = "\"args\" must be an array";
            return false;
        }
        engine::JavaNativeRegistry& natives = engine::JavaNativeRegistry::getInstance();
        // An empty signature is taken to mean that no such callback is registered.
        const std::string signature = natives.signatureOf(cls, method);
        if (signature.empty()) {
            error = "no native callback " + cls + "." + method;
            return false;
        }
        engine::JavaArgs javaArgs;
        for (const DriverValue& value : args.getArray("args")) {
            engine::JavaValue converted;
            if (!toJava(value, converted)) {
                error = "arguments must be text, numbers, booleans or null";
                return false;
            }
            javaArgs.push_back(std::move(converted));
        }
        // The signature goes into the message so that the sender can see which arguments the
        // callback takes.
        if (!natives.invoke(cls, method, javaArgs)) {
            error = "arguments do not fit " + cls + "." + method + signature;
            return false;
        }
        reply.field("signature", signature);
        return true;
    });
}
