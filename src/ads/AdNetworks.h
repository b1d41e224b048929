#pragma once

// The ad networks of the game, one row each: the mediator walks them in this
// order, and the loading scene creates their adapters from it. A new network
// is its adapter, its row here and its value in ZelAds::Banner_Priority.

#include <span>

#include "ads/AdNetwork.h"
#include "ads/ZelAds.h"
#include "platform/core/Scene.h"

namespace mg {

struct AdNetworkRow {
  // The network's value in the "banner" and "fullscreen" settings, and in
  // ZelAds::adBannerShow.
  ZelAds::Banner_Priority which;
  const char* name;     // that value's name in the dump
  const char* adapter;  // its adapter's class, for the line when it is missing
  // The live adapter, or null.
  AdNetwork* (*live)();
  // Adds the adapter, with the game's ad ids, to the loading scene.
  void (*create)(Scene& scene);
};

std::span<const AdNetworkRow> AdNetworkTable();

// The live adapter of `row`; throws when there is none, as the mediator's
// partners must exist whenever it works.
AdNetwork& LiveAdapter(const AdNetworkRow& row);

}  // namespace mg
