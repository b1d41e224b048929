#pragma once

// What the simulated networks draw: the test banner and interstitial, with names scripts use.

#include <functional>

#include "platform/ad_sdk/AdNetworkSimulator.h"
#include "platform/core/GameObject.h"

namespace mg::ad_sdk {

// What the simulated networks draw: clearly marked test ads on the overlay
// canvas. Names are part of the automation interface.
inline constexpr const char* kCloseButtonName = "InterstitialClose";
const char* BannerObjectName(Network network);
const char* InterstitialObjectName(Network network);

// A full-width banner whose top edge is `topPixels` below the top of the
// canvas; a tap anywhere on it calls `onClick`.
GameObject& MakeBannerArt(Network network, float topPixels, std::function<void()> onClick);

// A full-screen interstitial on top of everything: its close button calls
// `onClose`, a tap anywhere else `onClick`.
GameObject& MakeInterstitialArt(Network network, std::function<void()> onClick,
                                std::function<void()> onClose);

}  // namespace mg::ad_sdk
