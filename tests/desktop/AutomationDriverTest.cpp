/*
 * Feeds JSON command lines to the automation driver and checks both the parsed reply and the
 * effect on the engine behind it. Most tests go through send, which handles one line and verifies
 * the reply's common envelope, while the stream tests use run and count the answers. A test that
 * needs a scene calls runScene before its first command, and the bad-line test relies on there
 * being none. Frame counts, touch records, app counters and stored defaults are read directly from
 * the engine side, so a reply that merely claims success is not enough.
 */
#include "desktop/AutomationDriver.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <sstream>

#include "engine/base/Director.h"
#include "engine/base/JsonWriter.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/Touch.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {
// The class name is test data: replies carry it as "scene" and the tree dump as "type", so
// renaming the class breaks those comparisons.
class TestScene : public Scene {
public:
    static TestScene* create() {
        auto* s = new TestScene();
        s->init();
        s->autorelease();
        return s;
    }
};

// Counts how often the background and foreground steps run, so a test can tell a repeated event
// from a repeated step.
class TestApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }
    int backgrounds = 0;
    int foregrounds = 0;
};
}  // namespace

class AutomationDriverTest : public EngineTest {
protected:
    // Uses EXPECT checks because the ASSERT macros need a function returning void; a broken
    // envelope is therefore reported but does not stop the caller. Parse copies the strings into
    // the document, so the result stays valid after the answer string is gone.
    rapidjson::Document send(const std::string& line) {
        std::string answer = driver.handleLine(line);
        rapidjson::Document doc;
        doc.Parse(answer.c_str());
        EXPECT_FALSE(doc.HasParseError()) << answer;
        EXPECT_TRUE(doc.IsObject()) << answer;
        EXPECT_TRUE(doc.HasMember("ok")) << answer;
        EXPECT_TRUE(doc.HasMember("scene")) << answer;
        return doc;
    }
    // gtest builds a new fixture for each test, so a quit request or an added command does not
    // carry over to the next one.
    AutomationDriver driver;
};

TEST_F(AutomationDriverTest, FramesAndWaitStepWholeFrames) {
    runScene(TestScene::create());
    // Frames are compared with this starting count because runScene may already have stepped some.
    // Ten frames plus half a second at 60 frames a second make 10 + 30 = 40.
    uint64_t start = Director::getInstance()->getTotalFrames();
    auto a = send(R"({"cmd":"frames","n":10})");
    EXPECT_TRUE(a["ok"].GetBool());
    EXPECT_STREQ(a["scene"].GetString(), "TestScene");
    auto b = send(R"({"cmd":"wait","seconds":0.5})");
    EXPECT_TRUE(b["ok"].GetBool());
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), start + 40);
    EXPECT_EQ(b["frame"].GetUint64(), start + 40);
    // Missing, negative, fractional and non-numeric amounts are refused before any stepping, which
    // the unchanged total after the loop proves.
    for (const char* bad : {R"({"cmd":"frames"})", R"({"cmd":"frames","n":-1})", R"({"cmd":"frames","n":1.5})",
                            R"({"cmd":"wait","seconds":"x"})"}) {
        auto r = send(bad);
        EXPECT_FALSE(r["ok"].GetBool()) << bad;
        EXPECT_TRUE(r["error"].IsString()) << bad;
    }
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), start + 40);
}

TEST_F(AutomationDriverTest, TouchesArriveInDesignPointsAndTapNodeHitsTheNodesCentre) {
    Scene* scene = runScene(TestScene::create());
    Node* button = Node::create();
    button->setName("play");
    button->setContentSize(Size(100, 50));
    // The position is the node's lower left corner here, so the centre expected below is 300 + 100
    // / 2 = 350 and 600 + 50 / 2 = 625.
    button->setPosition(300, 600);
    scene->addChild(button);
    Node* hidden = Node::create();
    hidden->setName("ghost");
    hidden->setVisible(false);
    scene->addChild(hidden);
    std::vector<std::string> seen;
    auto* l = EventListenerTouchOneByOne::create();
    // Writes a touch as phase, id and whole coordinates, for example "down 2 5,6", so that the
    // order and content of the events can be compared in one go.
    auto record = [&](const char* phase, Touch* t) {
        seen.push_back(std::string(phase) + " " + std::to_string(t->getId()) + " " +
                       std::to_string(static_cast<int>(t->getLocation().x)) + "," +
                       std::to_string(static_cast<int>(t->getLocation().y)));
    };
    // Returning true claims the touch, which lets the later phases reach this listener. It does
    // not check the button's bounds, so the touches at 5,6 and 1,1279 are recorded as well.
    l->onTouchBegan = [&](Touch* t, Event*) {
        record("down", t);
        return true;
    };
    l->onTouchMoved = [&](Touch* t, Event*) { record("move", t); };
    l->onTouchEnded = [&](Touch* t, Event*) { record("up", t); };
    l->onTouchCancelled = [&](Touch* t, Event*) { record("cancel", t); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, button);

    EXPECT_TRUE(send(R"({"cmd":"touch","phase":"down","x":5,"y":6,"id":2})")["ok"].GetBool());
    EXPECT_TRUE(send(R"({"cmd":"touch","phase":"move","x":7,"y":8,"id":2})")["ok"].GetBool());
    EXPECT_TRUE(send(R"({"cmd":"touch","phase":"cancel","x":7,"y":8,"id":2})")["ok"].GetBool());
    EXPECT_TRUE(send(R"({"cmd":"tap","x":1,"y":1279})")["ok"].GetBool());
    auto r = send(R"({"cmd":"tap_node","name":"play"})");
    EXPECT_TRUE(r["ok"].GetBool());
    EXPECT_DOUBLE_EQ(r["x"].GetDouble(), 350);
    EXPECT_DOUBLE_EQ(r["y"].GetDouble(), 625);
    // The taps gave no id and arrive with id 0, each as a down followed by an up at the same
    // point.
    EXPECT_EQ(seen, (std::vector<std::string>{"down 2 5,6", "move 2 7,8", "cancel 2 7,8", "down 0 1,1279",
                                              "up 0 1,1279", "down 0 350,625", "up 0 350,625"}));
    // An invisible node cannot be tapped by name, even though it is in the scene.
    EXPECT_FALSE(send(R"({"cmd":"tap_node","name":"ghost"})")["ok"].GetBool());
    EXPECT_FALSE(send(R"({"cmd":"touch","phase":"sideways","x":1,"y":1})")["ok"].GetBool());
}

TEST_F(AutomationDriverTest, KeysAppEventsDefaultsAndTree) {
    Scene* scene = runScene(TestScene::create());
    Node* child = Node::create();
    child->setName("kid");
    child->setTag(9);
    child->setLocalZOrder(101);
    child->setContentSize(Size(10, 20));
    child->setPosition(5, 6);
    child->setOpacity(128);
    scene->addChild(child, 101);
    int back = 0;
    auto* keys = EventListenerKeyboard::create();
    // The comparison adds 1 for code 6 and 0 for other codes.
    keys->onKeyPressed = [&](int code, Event*) { back += code == 6; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    EXPECT_TRUE(send(R"({"cmd":"key","phase":"down","code":6})")["ok"].GetBool());
    EXPECT_EQ(back, 1);

    // Nothing passes this object to the driver; constructing it is enough for the app commands to
    // reach it.
    TestApp app;
    EXPECT_TRUE(send(R"({"cmd":"app","event":"background"})")["ok"].GetBool());
    EXPECT_TRUE(send(R"({"cmd":"app","event":"background"})")["ok"].GetBool());
    EXPECT_TRUE(send(R"({"cmd":"app","event":"foreground"})")["ok"].GetBool());
    EXPECT_EQ(app.backgrounds, 1) << "a repeated background event runs the step once";
    EXPECT_EQ(app.foregrounds, 1);

    UserDefault::getInstance()->setIntegerForKey("diamonds_sec", 30);
    UserDefault::getInstance()->setStringForKey("game_lang", "fr");
    // The stored types survive the reply: the integer comes back as a number and the text as a
    // string.
    auto d = send(R"({"cmd":"defaults"})");
    EXPECT_EQ(d["defaults"]["diamonds_sec"].GetInt(), 30);
    EXPECT_STREQ(d["defaults"]["game_lang"].GetString(), "fr");

    auto t = send(R"({"cmd":"tree"})");
    // This reference and kid below point into the document t, which has to stay alive while they
    // are used.
    const auto& tree = t["tree"];
    EXPECT_STREQ(tree["type"].GetString(), "TestScene");
    // Fatal on purpose, since indexing an empty rapidjson array on the next line would trip the
    // library's own assertion.
    ASSERT_EQ(tree["children"].Size(), 1u);
    const auto& kid = tree["children"][0];
    EXPECT_STREQ(kid["type"].GetString(), "Node");
    EXPECT_STREQ(kid["name"].GetString(), "kid");
    EXPECT_EQ(kid["tag"].GetInt(), 9);
    EXPECT_EQ(kid["z"].GetInt(), 101);
    EXPECT_EQ(kid["opacity"].GetInt(), 128);
    EXPECT_TRUE(kid["visible"].GetBool());
    EXPECT_DOUBLE_EQ(kid["rect"]["x"].GetDouble(), 5);
    EXPECT_DOUBLE_EQ(kid["rect"]["h"].GetDouble(), 20);
}

TEST_F(AutomationDriverTest, BadLinesGetErrorsAndQuitEndsTheRun) {
    // Four ways to fail: no JSON, JSON that is not an object, a command of the wrong type and an
    // unknown command.
    for (const char* bad : {"not json", "[1,2]", R"({"cmd":5})", R"({"cmd":"teleport"})"}) {
        auto r = send(bad);
        EXPECT_FALSE(r["ok"].GetBool()) << bad;
        EXPECT_TRUE(r["scene"].IsNull()) << "no scene runs yet";
    }
    // Of these four lines two are answered: the blank one is neither counted nor answered, and the
    // command after quit is never reached.
    std::istringstream in("{\"cmd\":\"frames\",\"n\":1}\n\n{\"cmd\":\"quit\"}\n{\"cmd\":\"frames\",\"n\":1}\n");
    std::ostringstream out;
    EXPECT_EQ(driver.run(in, out), 2);
    EXPECT_TRUE(driver.isQuitRequested());
    const std::string lines = out.str();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2);
}

TEST_F(AutomationDriverTest, TheRunEndsWhenTheGameEnds) {
    runScene(TestScene::create());
    // Popping the only scene ends the game. The first command is still answered, then run stops
    // without taking the second, hence a count of 1.
    Director::getInstance()->popScene();
    std::istringstream in("{\"cmd\":\"frames\",\"n\":1}\n{\"cmd\":\"frames\",\"n\":1}\n");
    std::ostringstream out;
    EXPECT_EQ(driver.run(in, out), 1);
}

TEST_F(AutomationDriverTest, OtherModulesCanAddCommands) {
    // A handler reports failure by filling error and returning false, which puts the text in the
    // reply's "error" field. On success it adds its own fields to the reply and returns true.
    driver.registerCommand("echo", [](const DriverArgs& a, JsonWriter& reply, std::string& error) {
        if (!a.has("text")) {
            error = "no text";
            return false;
        }
        reply.field("text", a.getString("text"));
        return true;
    });
    // The escaped quotes check the round trip: they are unescaped on the way in and must be
    // escaped again on the way out.
    auto ok = send(R"({"cmd":"echo","text":"hi \"there\""})");
    EXPECT_STREQ(ok["text"].GetString(), "hi \"there\"");
    auto bad = send(R"({"cmd":"echo"})");
    EXPECT_STREQ(bad["error"].GetString(), "no text");
}
