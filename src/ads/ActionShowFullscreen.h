#pragma once

// Placement names of interstitials, for callers of ZelAds::ShowInterstitial that name one.

namespace mg {

// Placement names of interstitials. Callers pass their own screen texts; these
// are kept for the places that may name one.
class ActionShowFullscreen {
 public:
  ActionShowFullscreen() = delete;
  static constexpr const char* win = "game_win";
  static constexpr const char* lose = "game_lose";
  static constexpr const char* level_focus = "level_focus";
  static constexpr const char* in_game_focus = "in_game_focus";
  static constexpr const char* play_button = "play_button";
  static constexpr const char* quit_game = "quit_game";
};

}  // namespace mg
