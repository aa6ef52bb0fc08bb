#pragma once

#include "engine/platform/Application.h"

// The game's entry point for the engine: launch, and the app leaving and re-entering the foreground.
class AppDelegate : public engine::Application {
public:
    AppDelegate();
    ~AppDelegate() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
