#pragma once

#include "ui/BaseScene.h"

namespace engine {
class Label;
class ProgressTimer;
}  // namespace engine

// The first scene: the splash picture with a headphone hint and a ring that fills while the preload
// list runs. At 100 % it asks for the terms on a first start in the consent region, then starts the
// ads, counts today's activity and hands over to the next scene. The back key does nothing here.
class LoadingScene : public BaseScene {
public:
    static LoadingScene* create();
    LoadingScene();
    ~LoadingScene() override;

    void onEnter() override;
    void onExit() override;
    void initView();
    // After each finished preload step.
    void loading(engine::Ref* sender);
    void startGame(float dt);

    // The scene the game goes on with once loading is done; null when there is none to go to.
    static engine::Scene* createNextScene();

    engine::ProgressTimer* getProgressTimer() const { return _progress; }
    engine::Label* getPercentLabel() const { return _percentLabel; }

private:
    // Ads, today's activity and the next scene: what follows loading, with or without the terms.
    void goOn();

    engine::ProgressTimer* _progress = nullptr;
    engine::Label* _percentLabel = nullptr;
};
