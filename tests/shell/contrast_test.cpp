// Every text colour against what it is drawn on, as the relative-luminance
// contrast ratio of the web's accessibility guidelines. Large text (bold from
// 25 canvas pixels, regular from 32: 18.7 and 24 pixels in the 540 x 960
// default window) needs 3:1, the rest 4.5:1. A new text colour, or a colour
// on a new background, gets a line here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "shell/Theme.h"

namespace mg {
namespace {

double Channel(float c) {
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Color c) {
  return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b);
}

// Text drawn with some see-through is blended onto its background first.
Color Over(Color top, Color under) {
  auto mix = [&](float a, float b) { return a * top.a + b * (1 - top.a); };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 1};
}

double Ratio(Color a, Color b) {
  double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Faces drawn by sprites that have no palette entry of their own.
constexpr Color kPanelDark = Color::Hex(0x1C2046);   // panel_dark
constexpr Color kRibbon = Color::Hex(0x9A66FF);      // popup_header's front band
constexpr Color kSaveWarningBar{0.55f, 0.08f, 0.08f, 0.92f};

struct Line {
  const char* where;
  Color text;
  Color back;
  float pixels;
  bool bold;
};

TEST(Contrast, EveryTextColourReadsOnWhatItIsDrawnOn) {
  using namespace theme;
  const Line lines[] = {
      // Headings, captions and body text on the screens' backgrounds.
      {"game title on the game background, top", kTextTitle, kBgGameTop, 50, true},
      {"game title on the game background, bottom", kTextTitle, kBgGameBottom, 50, true},
      {"home title and trophies on the home background", kTextTitle, kBgHomeTop, 32, true},
      {"level select heading, home background bottom", kTextTitle, kBgHomeBottom, 58, true},
      {"loading text on the loading background", kTextTitle, kBgLoading, 36, true},
      {"level caption on the game background", kTextMuted, kBgGameTop, 30, true},
      {"prompts on the game background, bottom", kTextMuted, kBgGameBottom, 28, false},
      {"home subtitle on the home background", kTextMuted, kBgHomeTop, 26, false},
      {"home subtitle on the home background, bottom", kTextMuted, kBgHomeBottom, 26, false},
      {"loading tagline on the loading background", kTextMuted, kBgLoading, 30, false},
      {"instructions on the game background", kTextDark, kBgGameTop, 32, false},
      {"instructions on the game background, bottom", kTextDark, kBgGameBottom, 32, false},
      {"seconds beside the time bar", kTextTitle, kBgGameTop, 36, true},
      {"Quick Search score and time", kTextDark, kBgGameTop, 32, true},
      {"Quick Search time, last ten seconds", kFailText, kBgGameTop, 32, true},
      {"Word Memory question word", kButtonPurple, kBgGameTop, 96, true},
      {"Word Memory question word, bottom", kButtonPurple, kBgGameBottom, 96, true},
      // On white cards and panels.
      {"home card names", kTextDark, kPanel, 21, true},
      {"home card trophy count", kTextTitle, kPanel, 26, true},
      {"body text on panels", kTextDark, kPanel, 28, false},
      {"captions on panels", kTextMuted, kPanel, 26, false},
      {"titles on panels", kTextTitle, kPanel, 42, true},
      {"text on inset areas", kTextDark, kPanelSoft, 60, true},
      {"captions on inset areas", kTextMuted, kPanelSoft, 26, false},
      {"Focus Skill note on its card", kFailText, kPanel, 28, true},
      {"fail popup reason", kFailText, kPanel, 36, true},
      {"points gained over the game background", kSuccessText, kBgGameTop, 40, true},
      {"points gained over a white board piece", kSuccessText, kPanel, 40, true},
      {"colour word outline on its panel", kTextDark, kPanel, 120, true},
      // Dark panels and bars.
      {"wrong-tile panel heading", kGold, kPanelDark, 40, true},
      {"wrong-tile panel text", kTextLight, kPanelDark, 32, false},
      {"result popup title on the ribbon", kTextLight, kRibbon, 46, true},
      {"save warning line", kTextLight, Over(kSaveWarningBar, kBgGameTop), 22, false},
      // Labels on buttons.
      {"label on a blue button", kTextLight, kButtonBlue, 32, true},
      {"label on a green button", kTextLight, kButtonGreen, 32, true},
      {"label on an orange button", kTextLight, kButtonOrange, 32, true},
      {"label on a red button", kTextLight, kButtonRed, 32, true},
      {"label on a purple button", kTextLight, kButtonPurple, 32, true},
      {"label on a white button", kTextDark, kPanel, 32, true},
      {"digit on the Focus Skill disc", kTextLight, kButtonRed, 170, true},
      {"level button, played", kTextLight, kButtonGreen, 26, true},
      {"level button, next to play", kTextLight, kButtonOrange, 26, true},
      // Quick Search tile numbers (45 pixels, bold).
      {"tile 1 (red)", kTextLight, kTile1, 45, true},
      {"tile 2 (orange)", kTextDark, kTile2, 45, true},
      {"tile 3 (amber)", kTextDark, kTile3, 45, true},
      {"tile 4 (green)", kTextDark, kTile4, 45, true},
      {"tile 5 (teal)", kTextDark, kTile5, 45, true},
      {"tile 6 (blue)", kTextLight, kTile6, 45, true},
      {"tile 7 (purple)", kTextLight, kTile7, 45, true},
  };
  for (const Line& l : lines) {
    const bool large = l.bold ? l.pixels >= 25 : l.pixels >= 32;
    EXPECT_GE(Ratio(l.text, l.back), large ? 3.0 : 4.5) << l.where;
  }
}

// Locked level buttons need more than their size would ask: 4.5:1.
TEST(Contrast, LockedLevelTextReadsAtFourAndAHalf) {
  EXPECT_GE(Ratio(theme::kTextDark, theme::kButtonGrey), 4.5);
}

// The check itself: known pairs give the guidelines' figures.
TEST(Contrast, RatioMatchesKnownPairs) {
  EXPECT_NEAR(Ratio(Color::Black(), Color::White()), 21.0, 1e-6);
  EXPECT_NEAR(Ratio(Color::White(), Color::White()), 1.0, 1e-6);
  EXPECT_NEAR(Ratio(Color::Hex(0x777777), Color::White()), 4.48, 0.01);
}

}  // namespace
}  // namespace mg
