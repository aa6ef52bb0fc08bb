/*
 * Lets another program play the game through text: each non-blank input line is a JSON command and
 * gets one line of JSON back. The constructor fills a table of named handlers, handleLine parses a
 * line and picks the handler, and run repeats this until the input ends, a quit command arrives or
 * the director has ended. Among the handlers defined here only frames and wait step the game, so a
 * script sends input first and then steps frames to see its later effects.
 */
#include "desktop/AutomationDriver.h"

#include "desktop/HeadlessFrame.h"
#include <cmath>
#include <istream>
#include <ostream>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "desktop/HeadlessFrame.h"
#include "desktop/MediaCommands.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/base/Director.h"
#include "engine/base/JsonWriter.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneTree.h"

using engine::Director;
using engine::EventTouch;
using engine::JsonWriter;

namespace {
// The pointer must lead to a live RapidJSON object, since member lookup asserts on other kinds of
// value. handleLine checks for an object before it builds the arguments.
const rapidjson::Value& asValue(const void* p) { return *static_cast<const rapidjson::Value*>(p); }

// Frames are capped so that one command cannot run the program for hours.
constexpr double kMaxFramesPerCommand = 60.0 * 60 * 30;

// Stops early once the director has ended, so fewer frames than requested may run. The callers
// report the director's total for that reason.
void stepFrames(long frames) {
    Director* director = Director::getInstance();
    for (long i = 0; i < frames && !director->isEnded(); ++i) stepHeadlessFrame();
}

// Leaves code untouched for an unknown name, so a caller must test the result before using it.
bool touchPhase(const std::string& name, EventTouch::EventCode& code) {
    if (name == "down") code = EventTouch::EventCode::BEGAN;
    else if (name == "move") code = EventTouch::EventCode::MOVED;
    else if (name == "up") code = EventTouch::EventCode::ENDED;
    else if (name == "cancel") code = EventTouch::EventCode::CANCELLED;
    else return false;
    return true;
}

// Takes design coordinates, not window pixels, so scripts do not depend on the window size.
// Without a GL view the touch is dropped.
void touchAt(EventTouch::EventCode code, int id, float x, float y) {
    if (engine::GLView* view = Director::getInstance()->getGLView()) {
        view->handleTouchInDesign(code, id, engine::Vec2(x, y));
    }
}
}  // namespace

bool DriverArgs::has(const char* key) const { return asValue(_object).HasMember(key); }

// A value of the wrong type counts as absent and gives the fallback. Copying by length keeps any
// NUL characters inside the text.
std::string DriverArgs::getString(const char* key, const std::string& fallback) const {
    const auto& v = asValue(_object);
    auto it = v.FindMember(key);
    if (it == v.MemberEnd() || !it->value.IsString()) return fallback;
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

// Tells a missing number from a given one that happens to equal the fallback, which getNumber
// alone cannot do. Handlers use it for required arguments.
bool DriverArgs::isNumber(const char* key) const {
    const auto& v = asValue(_object);
    auto it = v.FindMember(key);
    return it != v.MemberEnd() && it->value.IsNumber();
}

double DriverArgs::getNumber(const char* key, double fallback) const {
    const auto& v = asValue(_object);
    auto it = v.FindMember(key);
    if (it == v.MemberEnd() || !it->value.IsNumber()) return fallback;
    return it->value.GetDouble();
}

bool DriverArgs::getBool(const char* key, bool fallback) const {
    const auto& v = asValue(_object);
    auto it = v.FindMember(key);
    if (it == v.MemberEnd() || !it->value.IsBool()) return fallback;
    return it->value.GetBool();
}

bool DriverArgs::isArray(const char* key) const {
    const auto& v = asValue(_object);
    auto it = v.FindMember(key);
    return it != v.MemberEnd() && it->value.IsArray();
}

// A missing key, a value that is not an array and an empty array all give an empty list; isArray
// separates these cases.
std::vector<DriverValue> DriverArgs::getArray(const char* key) const {
    std::vector<DriverValue> out;
    const auto& v = asValue(_object);
    auto it = v.FindMember(key);
    if (it == v.MemberEnd() || !it->value.IsArray()) return out;
    for (const auto& element : it->value.GetArray()) {
        DriverValue item;
        if (element.IsString()) {
            item.type = DriverValue::Type::String;
            item.text.assign(element.GetString(), element.GetStringLength());
        } else if (element.IsNumber()) {
            item.type = DriverValue::Type::Number;
            item.number = element.GetDouble();
        } else if (element.IsBool()) {
            item.type = DriverValue::Type::Bool;
            item.flag = element.GetBool();
        } else if (element.IsNull()) {
            item.type = DriverValue::Type::Null;
        }
        // Nested arrays and objects are added as a default DriverValue rather than skipped, so
        // positions still match the input.
        out.push_back(std::move(item));
    }
    return out;
}

AutomationDriver::AutomationDriver() {
    registerCommand("frames", [](const DriverArgs& a, JsonWriter& reply, std::string& error) {
        double n = a.getNumber("n", -1);
        // Checked before the cast to long, so a fraction such as 2.5 is refused instead of being
        // cut to 2. Zero is accepted and just reports the current frame total.
        if (!a.isNumber("n") || n < 0 || n > kMaxFramesPerCommand || n != std::floor(n)) {
            error = "frames needs a whole number n from 0 to 6480000";
            return false;
        }
        stepFrames(static_cast<long>(n));
        reply.field("frame", static_cast<uint64_t>(Director::getInstance()->getTotalFrames()));
        return true;
    });
    registerCommand("wait", [](const DriverArgs& a, JsonWriter& reply, std::string& error) {
        double s = a.getNumber("seconds", -1);
        // Sixty frames make a second, rounded to the nearest frame: 0.5 gives 30, 0.01 gives 1 and
        // 0.004 gives 0.
        double frames = std::round(s * 60.0);
        if (!a.isNumber("seconds") || s < 0 || frames > kMaxFramesPerCommand) {
            error = "wait needs seconds from 0 to 108000";
            return false;
        }
        stepFrames(static_cast<long>(frames));
        reply.field("frame", static_cast<uint64_t>(Director::getInstance()->getTotalFrames()));
        return true;
    });
    registerCommand("touch", [](const DriverArgs& a, JsonWriter&, std::string& error) {
        EventTouch::EventCode code;
        // The phase is checked first because code has no value until touchPhase succeeds. The
        // touch id is optional and defaults to 0; separate ids let a script hold several fingers
        // down.
        if (!touchPhase(a.getString("phase"), code)) {
            error = "touch needs phase down, move, up or cancel";
            return false;
        }
        if (!a.isNumber("x") || !a.isNumber("y")) {
            error = "touch needs numbers x and y";
            return false;
        }
        touchAt(code, static_cast<int>(a.getNumber("id", 0)), static_cast<float>(a.getNumber("x")),
                static_cast<float>(a.getNumber("y")));
        return true;
    });
    registerCommand("tap", [](const DriverArgs& a, JsonWriter&, std::string& error) {
        if (!a.isNumber("x") || !a.isNumber("y")) {
            error = "tap needs numbers x and y";
            return false;
        }
        int id = static_cast<int>(a.getNumber("id", 0));
        float x = static_cast<float>(a.getNumber("x"));
        float y = static_cast<float>(a.getNumber("y"));
        // Press and release go out with no frame between them, so the game sees both before its
        // next update. A held press needs separate touch commands with frames between.
        touchAt(EventTouch::EventCode::BEGAN, id, x, y);
        touchAt(EventTouch::EventCode::ENDED, id, x, y);
        return true;
    });
    registerCommand("tap_node", [](const DriverArgs& a, JsonWriter& reply, std::string& error) {
        std::string name = a.getString("name");
        engine::Node* node = engine::findShownNodeByName(Director::getInstance()->getRunningScene(), name);
        // An empty name is refused even if the search returned a node for it.
        if (name.empty() || !node) {
            error = "no visible node named '" + name + "'";
            return false;
        }
        // The tap goes to the middle of the node's box, not to the node itself: a box at (100,
        // 200) of size 80x40 is tapped at (140, 220). The reply returns that point so a script can
        // see where it landed.
        engine::Rect r = node->getWorldBoundingBox();
        float x = r.getMidX();
        float y = r.getMidY();
        touchAt(EventTouch::EventCode::BEGAN, 0, x, y);
        touchAt(EventTouch::EventCode::ENDED, 0, x, y);
        reply.field("x", static_cast<double>(x)).field("y", static_cast<double>(y));
        return true;
    });
    registerCommand("key", [](const DriverArgs& a, JsonWriter&, std::string& error) {
        std::string phase = a.getString("phase");
        if ((phase != "down" && phase != "up") || !a.isNumber("code")) {
            error = "key needs phase down or up and a number code";
            return false;
        }
        // The number is used directly as the engine's KeyCode value. The event lives on the stack,
        // so it is valid only during the dispatch.
        engine::EventKeyboard event(static_cast<engine::EventKeyboard::KeyCode>(static_cast<int>(a.getNumber("code"))),
                                    phase == "down");
        Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
        return true;
    });
    registerCommand("app", [](const DriverArgs& a, JsonWriter& reply, std::string& error) {
        engine::Application* app = engine::Application::getInstance();
        std::string event = a.getString("event");
        if (!app) {
            error = "no application delegate";
            return false;
        }
        if (event == "background") {
            app->enterBackground();
        } else if (event == "foreground") {
            app->enterForeground();
        } else {
            error = "app needs event background or foreground";
            return false;
        }
        reply.field("background", app->isInBackground());
        return true;
    });
    registerCommand("tree", [](const DriverArgs&, JsonWriter& reply, std::string&) {
        reply.key("tree");
        engine::writeSceneTree(reply, Director::getInstance()->getRunningScene());
        return true;
    });
    registerCommand("defaults", [](const DriverArgs&, JsonWriter& reply, std::string&) {
        // The defaults are already JSON text, so they go in raw; writing them as a string value
        // would quote and escape them.
        reply.key("defaults").raw(engine::UserDefault::getInstance()->toJson());
        return true;
    });
    registerCommand("quit", [this](const DriverArgs&, JsonWriter&, std::string&) {
        // Only sets the flag, so the reply to quit is still written before run leaves its loop.
        // The flush stores the defaults before the program goes away.
        _quit = true;
        engine::UserDefault::getInstance()->flush();
        return true;
    });
    registerMediaCommands(*this);
}

void AutomationDriver::registerCommand(const std::string& name, Handler handler) {
    // A second registration under the same name replaces the first.
    _handlers[name] = std::move(handler);
}

// Failures become a reply with ok false and an error text, so a bad line does not stop the
// session.
std::string AutomationDriver::handleLine(const std::string& line) {
    JsonWriter reply;
    std::string error;
    bool ok = false;
    reply.startObject();
    JsonWriter extra;
    rapidjson::Document doc;
    doc.Parse(line.c_str(), line.size());
    // The checks run in this order because a member can only be looked up once the text has parsed
    // and proved to be an object.
    if (doc.HasParseError()) {
        error = std::string("bad JSON: ") + rapidjson::GetParseError_En(doc.GetParseError());
    } else if (!doc.IsObject() || !doc.HasMember("cmd") || !doc["cmd"].IsString()) {
        error = "a command is an object with a string \"cmd\"";
    } else {
        std::string cmd = doc["cmd"].GetString();
        auto it = _handlers.find(cmd);
        if (it == _handlers.end()) {
            error = "unknown command '" + cmd + "'";
        } else {
            // The arguments are the whole command object, cmd included. They point into doc, so a
            // handler must not keep them after it returns.
            DriverArgs args(&doc);
            // Handlers write into an object of their own, copied in only when they succeed.
            extra.startObject();
            ok = it->second(args, extra, error);
            extra.endObject();
        }
    }
    reply.field("ok", ok);
    if (ok) {
        reply.mergeObject(extra.str());
    } else {
        reply.field("error", error);
    }
    // Read after the handler has run, so the reply names the scene the command left running, or
    // null if there is none.
    engine::Scene* scene = Director::getInstance()->getRunningScene();
    reply.key("scene");
    if (scene) {
        reply.value(scene->getTypeName());
    } else {
        reply.null();
    }
    reply.endObject();
    return reply.str();
}

int AutomationDriver::run(std::istream& in, std::ostream& out) {
    int handled = 0;
    std::string line;
    // The flag is tested before reading, so after quit the loop does not block waiting for another
    // line.
    while (!_quit && std::getline(in, line)) {
        // Blank lines get no reply and are left out of the returned count.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // Flushed each time because a program at the other end of a pipe may wait for this reply
        // before sending its next command.
        out << handleLine(line) << '\n' << std::flush;
        ++handled;
        // The game ended itself (the last scene was popped): nothing more can happen.
        if (Director::getInstance()->isEnded()) _quit = true;
    }
    return handled;
}
