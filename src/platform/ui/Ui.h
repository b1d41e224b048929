#pragma once

// User-interface widgets on canvases (text, image, button, grid layout, scroll view) and the
// helpers that make them.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tintable.h"

namespace mg {

class UiEventSystem;

// The user-interface canvas: 720 x 1280 reference pixels, origin top left,
// y down. A canvas object sits at the canvas centre (360, 640); objects under
// it have their position (the centre of their rectangle) in canvas pixels
// relative to their parent's position, so (0, 0) under the canvas is the
// middle of the screen and (0, -540) is near the top.
inline constexpr float kCanvasWidth = 720;
inline constexpr float kCanvasHeight = 1280;

// Marks a root object as a canvas. Canvases draw after the world, in
// increasing sortingOrder, and receive pointer input top first.
class Canvas : public Component {
  MG_COMPONENT(Canvas)
 public:
  int sortingOrder = 0;
  // While play is paused, pointer input reaches only canvases marked so (the
  // platform's own, such as a full-screen ad over the paused game).
  bool inputWhilePaused = false;
  void Awake() override;
  void Fields(FieldVisitor& v) override;
};

// Something drawn on the canvas (image or text).
class Graphic : public Component, public Tintable {
 public:
  Color color = Color::White();
  // Whether the graphic catches pointer presses (and so blocks what is under it).
  bool raycastTarget = true;
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
};

enum class ImageType { Simple, Filled };

class Image : public Graphic {
  MG_COMPONENT(Image)
 public:
  // Name of an art file in assets/sprites without ".svg"; empty draws a plain rectangle.
  std::string sprite;
  ImageType type = ImageType::Simple;
  // Filled images show this fraction of their width, from the left.
  float fillAmount = 1;
  bool preserveAspect = false;
  void Fields(FieldVisitor& v) override;
};

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                       LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
  MG_COMPONENT(Text)
 public:
  Text() { raycastTarget = false; color = Color::Black(); }
  std::string text;
  float fontSize = 36;  // canvas pixels
  bool bold = false;
  TextAlign alignment = TextAlign::MiddleCenter;
  // Wraps words to the rectangle's width; otherwise one line per '\n'.
  bool wrap = true;
  // Shrinks the font, down to half, when the text would not fit the rectangle.
  bool bestFit = false;
  void Fields(FieldVisitor& v) override;
};

class Button : public Component {
  MG_COMPONENT(Button)
 public:
  bool interactable = true;
  // What a click does, and the name of that operation for the scene dump.
  std::function<void()> onClick;
  std::string onClickName;
  void SetOnClick(std::string name, std::function<void()> fn) {
    onClickName = std::move(name);
    onClick = std::move(fn);
  }
  // Held down by the pointer right now (drawn darker).
  bool pressed = false;
  void Fields(FieldVisitor& v) override;
};

enum class GridAlign { UpperCenter, MiddleCenter, UpperLeft };

// Places the active children in cells left to right, then top to bottom, in a
// fixed number of columns; the block is centred horizontally in the object's
// rectangle (and vertically for MiddleCenter), and so is a short last row
// (UpperLeft keeps it at the left).
class GridLayoutGroup : public Component {
  MG_COMPONENT(GridLayoutGroup)
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{10, 10};
  int constraintCount = 3;
  GridAlign childAlignment = GridAlign::MiddleCenter;
  Vec2 padding{0, 0};  // left/right and top/bottom inset
  void LateUpdate() override { Layout(); }
  void OnEnable() override { Layout(); }
  // Places the children now (it also happens every frame).
  void Layout();
  void Fields(FieldVisitor& v) override;
};

// A vertically scrolling view: `content` (a child) moves inside the object's
// rectangle, which clips it.
class ScrollRect : public Component {
  MG_COMPONENT(ScrollRect)
 public:
  Handle<GameObject> content;
  float scrollOffset = 0;  // pixels the content has moved up
  float ContentHeight() const;
  void ScrollBy(float pixels);
  void Fields(FieldVisitor& v) override;

 private:
  float baseY_ = 0;
  bool baseKnown_ = false;
  friend class UiEventSystem;
};

// --- Geometry and traversal shared by drawing, input and the dump. ---

namespace ui {

// The canvas that an object lives under, or null for a world object.
Canvas* CanvasOf(const GameObject& obj);
// Bounds on the canvas in reference pixels (user-interface objects).
Rect CanvasRect(const GameObject& obj);
// Clip rectangle from enclosing scroll views, or the whole canvas.
Rect ClipRect(const GameObject& obj);
// Every visible object under a canvas, in drawing order (last is on top).
std::vector<GameObject*> DrawOrder(const Engine& engine);
// The topmost visible raycast target at a canvas point, or null.
GameObject* HitTest(const Engine& engine, Vec2 point);
// The button that a press at the point would press, or null.
Button* ButtonAt(const Engine& engine, Vec2 point);
bool IsPointerOverUi(const Engine& engine, Vec2 point);

// Building blocks for scene code.
GameObject& MakeCanvas(Scene& scene, std::string name = "Canvas", int sortingOrder = 0);
GameObject& MakeRect(GameObject& parent, std::string name, Vec2 center, Vec2 size);
Image& MakeImage(GameObject& parent, std::string name, std::string sprite, Vec2 center, Vec2 size,
                 Color color = Color::White());
Text& MakeText(GameObject& parent, std::string name, std::string text, Vec2 center, Vec2 size,
               float fontSize, Color color = Color::Black());
// A button with an image and a child "Text" label (label may be empty: no label object).
Button& MakeButton(GameObject& parent, std::string name, std::string sprite, std::string label,
                   Vec2 center, Vec2 size, float fontSize = 36, Color labelColor = Color::White());

}  // namespace ui

// Presses and clicks of buttons from the primary pointer.
class UiEventSystem : public EngineSystem {
 public:
  static constexpr SystemSlot kSlot = SystemSlot::UiEvents;
  void OnInput() override;
  void OnObjectDestroyed(GameObject& obj) override;

 private:
  Handle<Button> pressed_;
  bool dragging_ = false;
  Vec2 lastPointer_;
  Handle<ScrollRect> dragScroll_;
};

}  // namespace mg
