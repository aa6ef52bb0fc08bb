#pragma once

#include "desktop/java/DesktopJavaOptions.h"

namespace engine {
class InProcessJava;
class Node;
}

// A simulated ad network behind AdsJniHelper, RewardedAdsLibrary, AdmobNativeUtils and the older
// ad path of FunctionLibrary. Ads load
// after a configurable delay of game time; a shown video or interstitial covers the screen with
// an overlay for a while and can be skipped with its button. A rewarded video reports closed with
// code 0 when watched and 1 when skipped. All reports go to the game's native callbacks, as the
// app's Java side would make them.
class DesktopAdNetwork {
public:
    enum class Kind { Reward, Interstitial, OlderReward };

    explicit DesktopAdNetwork(const DesktopJavaOptions& options);
    ~DesktopAdNetwork();
    DesktopAdNetwork(const DesktopAdNetwork&) = delete;
    DesktopAdNetwork& operator=(const DesktopAdNetwork&) = delete;

    void registerMethods(engine::InProcessJava& java);

    bool isLoaded(Kind kind) const;
    bool isShowing() const { return m_showing; }
    // The overlay node while an ad is on screen (named "desktop_ad_overlay"), else nullptr.
    engine::Node* getOverlay() const { return m_overlay; }
    // As a tap on the overlay's skip button.
    void skip();

    static constexpr const char* kOverlayName = "desktop_ad_overlay";

private:
    struct Slot {
        bool loaded = false;
        bool loading = false;
    };
    Slot& slot(Kind kind);
    const Slot& slot(Kind kind) const;
    void requestLoad(Kind kind);
    void onLoaded(Kind kind);
    // Which Java class reports the end of what is shown.
    enum class Reporter { AdsJniHelper, RewardedAdsLibrary, FunctionLibrary };
    void show(Kind kind, Reporter reporter);
    void finish(bool watched);
    void buildOverlay();
    void removeOverlay();
    void reportLoaded(Kind kind);

    DesktopJavaOptions m_options;
    Slot m_reward;
    Slot m_interstitial;
    Slot m_olderReward;
    bool m_showing = false;
    Kind m_showingKind = Kind::Reward;
    Reporter m_showingReporter = Reporter::AdsJniHelper;
    bool m_bannerShown = false;
    engine::Node* m_overlay = nullptr;  // retained while shown
};
