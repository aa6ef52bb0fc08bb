#pragma once

#include <functional>

namespace engine {
class Node;
class Scene;
}  // namespace engine
class SongData;

// The screens that the results scene, the revive dialog and the song rows open but that the home
// screens build: the home scene, the shop, the lottery and the song preview. The home folder fills
// the slots at start-up, so that progression/ and song/ need not depend on home/. An empty slot
// logs one line and opens nothing.
class ScreenLinks {
public:
    using SceneMaker = std::function<engine::Scene*()>;
    using DialogMaker = std::function<engine::Node*()>;
    // The lottery runs `onReward` once it has paid its prize.
    using LotteryMaker = std::function<engine::Node*(const std::function<void()>& onReward)>;
    using ListenMaker = std::function<engine::Node*(SongData* song)>;

    static void setMainSceneMaker(SceneMaker maker);
    static void setPurchaseDialogMaker(DialogMaker maker);
    static void setLotteryDialogMaker(LotteryMaker maker);
    static void setSongListenDialogMaker(ListenMaker maker);
    // Empties every slot (tests).
    static void reset();

    // Replaces the running scene; false (and one log line) when the slot is empty or the maker gave
    // nothing.
    static bool replaceWithMainScene();
    // Each adds its dialog to the running scene at z 101 under its usual name ("purchase",
    // "lottery", "listen").
    static bool openPurchaseDialog();
    static bool openLotteryDialog(const std::function<void()>& onReward);
    static bool openSongListenDialog(SongData* song);
};
