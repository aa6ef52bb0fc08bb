#pragma once

#include <string>

namespace engine {

// Base of the game's application delegate. The platform layer creates the one delegate, then calls
// initGLContextAttrs and applicationDidFinishLaunching, and the background/foreground pair whenever the
// app loses or regains the foreground.
class Application {
public:
    Application();
    virtual ~Application();

    // The delegate that was constructed last (there is one per process), or nullptr.
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // Two-letter lower-case language ("en", "zh"): the override first, then LC_ALL, LC_MESSAGES, LANG;
    // "en" when nothing usable is set.
    std::string getCurrentLanguageCode() const;
    // Two-letter upper-case country ("US", "CN"): the override first, then the locale's region; "" if none.
    std::string getCurrentCountryCode() const;
    static void setLanguageOverride(const std::string& code);
    static void setCountryOverride(const std::string& code);

    // Drives the delegate through the background/foreground steps while remembering the state, so that a
    // repeated notification from the platform does not run a step twice.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return _inBackground; }

private:
    bool _inBackground = false;
};

}  // namespace engine
