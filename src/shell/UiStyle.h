#pragma once

// The look every screen shares: backgrounds, panels, titles, buttons.

#include <string>

#include "platform/ui/Ui.h"

namespace mg::style {

// The look shared by every screen: full-screen backgrounds, rounded panels,
// coloured buttons with a white label and an optional icon.

// A full-screen picture under `canvas`, behind everything added after it.
Image& Background(GameObject& canvas, const std::string& sprite);
// A bold heading in the title colour.
Text& Title(GameObject& parent, const std::string& name, const std::string& text, Vec2 center,
            Vec2 size, float fontSize = 52);
// Body text in the main text colour.
Text& Body(GameObject& parent, const std::string& name, const std::string& text, Vec2 center,
           Vec2 size, float fontSize = 32);
// A button drawn with `sprite` (button_green, button_orange, ...), a bold white
// label child "Text" and, when `icon` is given, an icon child "Icon" left of it.
Button& LabelButton(GameObject& parent, const std::string& name, const std::string& sprite,
                    const std::string& label, Vec2 center, Vec2 size, const std::string& icon = "",
                    float fontSize = 36);
// A dim layer over the whole canvas that catches every press under it.
Image& Dim(GameObject& parent);
// The round back arrow "BackArrow" at the top left of `canvas`. A tap on it
// presses the back key for the frame, so the screen does with it exactly
// what it does with the key.
Button& BackArrow(GameObject& canvas);
// Where the arrow sits: clear of the save warning line along the top (44 px)
// and of the headings, which keep to its right.
inline constexpr Vec2 kBackArrowCenter{-310, -558};
inline constexpr float kBackArrowSize = 76;

}  // namespace mg::style
