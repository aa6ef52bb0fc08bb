#pragma once

// How the desktop stand-in for the app's Java side behaves.
struct DesktopJavaOptions {
    // No rewarded video or interstitial ever loads (the --no-ads switch).
    bool noAds = false;
    // Game seconds from a load request to the "loaded" report.
    float adLoadSeconds = 1.0f;
    // How long a video or interstitial stays on screen when it is not skipped.
    float adShowSeconds = 2.0f;
};
