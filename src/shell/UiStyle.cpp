#include "shell/UiStyle.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "shell/Theme.h"

namespace mg::style {

Image& Background(GameObject& canvas, const std::string& sprite) {
  Image& img = ui::MakeImage(canvas, "Background", sprite, {0, 0}, {kCanvasWidth, kCanvasHeight});
  // Only a backdrop: presses fall through to nothing rather than count as hits.
  img.raycastTarget = false;
  return img;
}

Text& Title(GameObject& parent, const std::string& name, const std::string& text, Vec2 center,
            Vec2 size, float fontSize) {
  Text& t = ui::MakeText(parent, name, text, center, size, fontSize, theme::kTextTitle);
  t.bold = true;
  t.bestFit = true;
  return t;
}

Text& Body(GameObject& parent, const std::string& name, const std::string& text, Vec2 center,
           Vec2 size, float fontSize) {
  Text& t = ui::MakeText(parent, name, text, center, size, fontSize, theme::kTextDark);
  return t;
}

Button& LabelButton(GameObject& parent, const std::string& name, const std::string& sprite,
                    const std::string& label, Vec2 center, Vec2 size, const std::string& icon,
                    float fontSize) {
  Button& b = ui::MakeButton(parent, name, sprite, "", center, size);
  GameObject& o = b.gameObject();
  // Without an icon the label keeps 12 px from each side; with one, it starts
  // 10 px after the icon so the two never touch.
  float textLeft = 12;
  if (!icon.empty()) {
    float iconSize = size.y * 0.55f;
    float iconX = -size.x / 2 + size.y * 0.5f;
    Image& ic = ui::MakeImage(o, "Icon", icon, {iconX, -4}, {iconSize, iconSize});
    ic.raycastTarget = false;
    textLeft = iconX + iconSize / 2 + size.x / 2 + 10;
  }
  const float textRight = 12;
  float textWidth = size.x - textLeft - textRight;
  // The sprites carry a darker lip at the bottom; lift the label off it.
  Text& t = ui::MakeText(o, "Text", label, {-size.x / 2 + textLeft + textWidth / 2, -4},
                         {textWidth, size.y - 16}, fontSize, theme::kTextLight);
  t.bold = true;
  t.bestFit = true;
  t.wrap = false;
  return b;
}

Image& Dim(GameObject& parent) {
  Image& img = ui::MakeImage(parent, "Dim", "overlay", {0, 0}, {kCanvasWidth, kCanvasHeight},
                             theme::kOverlay);
  img.raycastTarget = true;
  return img;
}

Button& BackArrow(GameObject& canvas) {
  Button& b = ui::MakeButton(canvas, "BackArrow", "icon_back", "", kBackArrowCenter,
                             {kBackArrowSize, kBackArrowSize});
  // Clicks are handled before the frame's updates, which then see the key
  // as released in this frame, as they would see Escape.
  b.SetOnClick("Back", [] {
    InputState& in = InputOf(Engine::Current());
    in.BackDown();
    in.BackUp();
  });
  return b;
}

}  // namespace mg::style
