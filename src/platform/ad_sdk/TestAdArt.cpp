#include "platform/ad_sdk/TestAdArt.h"

#include <string>

#include "platform/ui/Ui.h"

namespace mg::ad_sdk {
namespace {

constexpr Color kFace = Color::Hex(0xFFFFFF);
constexpr Color kRule = Color::Hex(0xD4DCF2);
constexpr Color kTextDark = Color::Hex(0x2E3350);
constexpr Color kTextMuted = Color::Hex(0x6E7593);
constexpr Color kDim = Color::Hex(0x10132A);

Color Accent(Network network) { return Color::Hex(FactsOf(network).accent); }

std::string Title(Network network) {
  return std::string("Test Ad \u00B7 ") + std::string(ToString(network));
}

// Returns the text so that a caller can still set alignment or wrapping in the same statement.
Text& Label(GameObject& parent, const char* name, std::string text, Vec2 center, Vec2 size,
            float fontSize, Color color, bool bold) {
  Text& t = ui::MakeText(parent, name, std::move(text), center, size, fontSize, color);
  t.bold = bold;
  t.bestFit = true;
  return t;
}

}  // namespace

const char* BannerObjectName(Network network) { return FactsOf(network).bannerObject; }

const char* InterstitialObjectName(Network network) {
  return FactsOf(network).interstitialObject;
}

GameObject& MakeBannerArt(Network network, float topPixels, std::function<void()> onClick) {
  GameObject& overlay = AdNetworkSimulator::Current().Overlay();
  const float unit = CanvasPixelsPerUnit();
  const Vec2 size{kBannerUnitsWide * unit, kBannerUnitsHigh * unit};
  const Vec2 center{0, topPixels + size.y / 2 - kCanvasHeight / 2};
  Image& face = ui::MakeImage(overlay, BannerObjectName(network), "", center, size, kFace);
  GameObject& root = face.gameObject();
  root.AddComponent<Button>().SetOnClick("OpenAd", std::move(onClick));

  const float left = -size.x / 2, right = size.x / 2;
  ui::MakeImage(root, "Rule", "", {0, -size.y / 2 + 1.5f}, {size.x, 3}, kRule);
  Image& badge = ui::MakeImage(root, "Badge", "", {left + 52, 0}, {64, 40}, Accent(network));
  Label(badge.gameObject(), "Text", "Ad", {0, 0}, {64, 40}, 24, kFace, true);
  Label(root, "Title", Title(network), {left + 100 + 190, -17}, {380, 44}, 32, kTextDark, true)
      .alignment = TextAlign::MiddleLeft;
  Label(root, "Caption", "Simulated banner, 320 \u00D7 50", {left + 100 + 190, 23}, {380, 32}, 22,
        kTextMuted, false)
      .alignment = TextAlign::MiddleLeft;
  Image& cta = ui::MakeImage(root, "Open", "", {right - 96, 0}, {144, 60}, Accent(network));
  Label(cta.gameObject(), "Text", "Open", {0, 0}, {144, 60}, 28, kFace, true);
  return root;
}

GameObject& MakeInterstitialArt(Network network, std::function<void()> onClick,
                                std::function<void()> onClose) {
  GameObject& overlay = AdNetworkSimulator::Current().Overlay();
  Image& dim = ui::MakeImage(overlay, InterstitialObjectName(network), "", {0, 0},
                             {kCanvasWidth, kCanvasHeight}, kDim);
  GameObject& root = dim.gameObject();
  root.AddComponent<Button>().SetOnClick("OpenAd", std::move(onClick));

  const Vec2 card{600, 780};
  Image& face = ui::MakeImage(root, "Card", "", {0, 30}, card, kFace);
  GameObject& c = face.gameObject();
  Image& header =
      ui::MakeImage(c, "Header", "", {0, -card.y / 2 + 50}, {card.x, 100}, Accent(network));
  // One line, shrunk to fit: the network's name is the point of the header.
  Label(header.gameObject(), "Title", Title(network), {0, 0}, {card.x - 40, 100}, 38, kFace, true)
      .wrap = false;
  Image& mark = ui::MakeImage(c, "Mark", "circle", {0, -130}, {220, 220}, Accent(network));
  Label(mark.gameObject(), "Text", "Ad", {0, 0}, {220, 220}, 88, kFace, true);
  Label(c, "Heading", "Interstitial test ad", {0, 50}, {card.x - 60, 56}, 40, kTextDark, true);
  Label(c, "Caption", "A simulated full-screen ad.\nTap it to open the ad,\nor close it above.",
        {0, 140}, {card.x - 80, 100}, 26, kTextMuted, false);
  Image& cta = ui::MakeImage(c, "Open", "", {0, card.y / 2 - 90}, {360, 88}, Accent(network));
  Label(cta.gameObject(), "Text", "Open", {0, 0}, {360, 88}, 34, kFace, true);

  Button& close = ui::MakeButton(root, kCloseButtonName, "circle", "",
                                 {kCanvasWidth / 2 - 60, -kCanvasHeight / 2 + 60}, {76, 76});
  close.SetOnClick("CloseAd", std::move(onClose));
  close.gameObject().GetComponent<Image>()->color = kFace;
  Label(close.gameObject(), "Cross", "\u2715", {0, 0}, {76, 76}, 38, kTextDark, true);
  return root;
}

}  // namespace mg::ad_sdk
