#include "platform/ui/Ui.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Fields.h"
#include "platform/core/Sounds.h"
#include "platform/input/Input.h"

namespace mg {
namespace {


const char* AlignName(TextAlign a) {
  switch (a) {
    case TextAlign::UpperLeft: return "UpperLeft";
    case TextAlign::UpperCenter: return "UpperCenter";
    case TextAlign::UpperRight: return "UpperRight";
    case TextAlign::MiddleLeft: return "MiddleLeft";
    case TextAlign::MiddleCenter: return "MiddleCenter";
    case TextAlign::MiddleRight: return "MiddleRight";
    case TextAlign::LowerLeft: return "LowerLeft";
    case TextAlign::LowerCenter: return "LowerCenter";
    case TextAlign::LowerRight: return "LowerRight";
  }
  // Reached only by a value outside the enumerators; it falls back to the alignment a Text starts
  // with.
  return "MiddleCenter";
}

}  // namespace

// The returned system is dropped, so the call matters only for its effect on the engine.
void Canvas::Awake() { Engine::Current().System<UiEventSystem>(); }

void Canvas::Fields(FieldVisitor& v) { MG_FIELD(v, sortingOrder); }

void Image::Fields(FieldVisitor& v) {
  MG_FIELD(v, sprite);
  MG_FIELD(v, color);
  v.Dumped("fill", type == ImageType::Filled ? fillAmount : 1.0f);
}

void Text::Fields(FieldVisitor& v) {
  MG_FIELD(v, text);
  MG_FIELD(v, color);
  MG_FIELD(v, fontSize);
  MG_DUMPED(v, alignment, AlignName(alignment));
}

void Button::Fields(FieldVisitor& v) {
  MG_FIELD(v, interactable);
  v("onClick", onClickName);
}

// Takes 5 cells of 100 x 100 with spacing 10 in 3 columns, MiddleCenter: 2 rows, a block of 320 x
// 210, left -160 and top -105. The last row holds 2 cells, so it shifts by 1 * 110 / 2 = 55, which
// puts their centres at x -55 and 55, y 55.
void GridLayoutGroup::Layout() {
  GameObject& self = gameObject();
  std::vector<GameObject*> cells;
  // Inactive and destroyed children take no cell, so the ones after them close the gap.
  for (auto& child : self.children())
    if (!child->destroyed() && child->activeSelf()) cells.push_back(child.get());
  if (cells.empty()) return;
  // At least one column, because the count is a divisor below.
  int columns = std::max(1, constraintCount);
  int rows = (int(cells.size()) + columns - 1) / columns;
  // With fewer cells than columns the block is only as wide as the cells, so 2 cells in 3 columns
  // are still centred.
  int usedColumns = std::min(columns, int(cells.size()));
  float blockW = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
  float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
  // Local coordinates are relative to this object's centre.
  float left = childAlignment == GridAlign::UpperLeft ? -self.size.x / 2 + padding.x : -blockW / 2;
  // y runs down, so the top edge is the negative half height. Padding counts only when the block
  // starts at an edge, not when it is centred.
  float top = childAlignment == GridAlign::MiddleCenter ? -blockH / 2 : -self.size.y / 2 + padding.y;
  // A short last row sits in the middle of the block, unless the grid hugs the left.
  const int lastRow = rows - 1;
  const int inLastRow = int(cells.size()) - lastRow * columns;
  const float lastRowShift = childAlignment == GridAlign::UpperLeft
                                 ? 0.f
                                 : float(usedColumns - inLastRow) * (cellSize.x + spacing.x) / 2;
  for (size_t i = 0; i < cells.size(); ++i) {
    int col = int(i) % columns;
    int row = int(i) / columns;
    GameObject* c = cells[i];
    // The grid owns its children's size, x and y: other values set on them are overwritten at the
    // next layout. z is left alone.
    c->size = cellSize;
    c->localPosition.x = left + col * (cellSize.x + spacing.x) + cellSize.x / 2 +
                         (row == lastRow ? lastRowShift : 0.f);
    c->localPosition.y = top + row * (cellSize.y + spacing.y) + cellSize.y / 2;
  }
}

void GridLayoutGroup::Fields(FieldVisitor& v) {
  MG_FIELD(v, cellSize);
  MG_FIELD(v, spacing);
  MG_FIELD(v, constraintCount);
}

float ScrollRect::ContentHeight() const {
  GameObject* c = content.get();
  return c ? c->size.y * c->lossyScale().y : 0;
}

// Positive pixels move the content up. With content 1000 high in a view of 600 the offset stays
// within 0 to 400, so 350 plus 100 stops at 400. Content shorter than the view has a limit of 0
// and does not move.
void ScrollRect::ScrollBy(float pixels) {
  GameObject* c = content.get();
  if (!c) return;
  // The resting position is taken once, at the first scroll; later positions are computed from it
  // and the total offset, so rounding does not build up.
  if (!baseKnown_) {
    baseY_ = c->localPosition.y;
    baseKnown_ = true;
  }
  float maxOffset = std::max(0.f, ContentHeight() - gameObject().size.y);
  scrollOffset = std::clamp(scrollOffset + pixels, 0.f, maxOffset);
  c->localPosition.y = baseY_ - scrollOffset;
}

void ScrollRect::Fields(FieldVisitor& v) {
  MG_COPY_ONLY(v, content);
  MG_FIELD(v, scrollOffset);
}

namespace ui {

// The search starts at the object itself, so a canvas object yields its own canvas, and the
// nearest one wins.
Canvas* CanvasOf(const GameObject& obj) {
  for (const GameObject* o = &obj; o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

Rect CanvasRect(const GameObject& obj) {
  Vec3 p = obj.position();
  Vec3 s = obj.lossyScale();
  // A negative scale mirrors the object; the absolute value keeps width and height from going
  // negative.
  float w = obj.size.x * std::abs(s.x), h = obj.size.y * std::abs(s.y);
  return {p.x - w / 2, p.y - h / 2, w, h};
}

// Intersects the rectangles of all enclosing scroll views. It starts at the parent, so a scroll
// view is not clipped by its own rectangle.
Rect ClipRect(const GameObject& obj) {
  Rect clip{0, 0, kCanvasWidth, kCanvasHeight};
  for (const GameObject* o = obj.parent(); o; o = o->parent()) {
    if (o->GetComponent<ScrollRect>()) {
      Rect r = CanvasRect(*o);
      float x0 = std::max(clip.x, r.x), y0 = std::max(clip.y, r.y);
      float x1 = std::min(clip.x + clip.w, r.x + r.w), y1 = std::min(clip.y + clip.h, r.y + r.h);
      // Rectangles that do not overlap would give a negative size; it becomes 0 instead.
      clip = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
  }
  return clip;
}

// Canvases are looked for on root objects only. The walk lists a parent before its children and
// earlier siblings before later ones, so children cover their parent. An inactive object hides its
// whole subtree.
std::vector<GameObject*> DrawOrder(const Engine& engine) {
  std::vector<std::pair<int, GameObject*>> canvases;
  auto collect = [&](const Scene& s) {
    for (auto& root : s.roots())
      if (!root->destroyed() && root->activeSelf())
        if (auto* c = root->GetComponent<Canvas>()) canvases.emplace_back(c->sortingOrder, root.get());
  };
  if (engine.activeScene()) collect(*engine.activeScene());
  collect(engine.persistentScene());
  // The sort must be stable: canvases with equal sortingOrder keep the collected order, active
  // scene first, so persistent ones end up on top.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<GameObject*> out;
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    if (o.destroyed() || !o.activeSelf()) return;
    out.push_back(&o);
    for (auto& child : o.children()) walk(*child);
  };
  for (auto& [_, root] : canvases) walk(*root);
  return out;
}

GameObject* HitTest(const Engine& engine, Vec2 point) {
  auto order = DrawOrder(engine);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    GameObject* o = *it;
    bool target = false;
    // One enabled graphic with raycastTarget is enough; objects without one let the press through
    // to what lies below.
    for (auto& c : o->components()) {
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled && g->raycastTarget) {
        target = true;
        break;
      }
    }
    if (!target) continue;
    if (!CanvasRect(*o).Contains(point) || !ClipRect(*o).Contains(point)) continue;
    return o;
  }
  return nullptr;
}

Button* ButtonAt(const Engine& engine, Vec2 point) {
  GameObject* hit = HitTest(engine, point);
  if (!hit) return nullptr;
  // The hit may be a graphic nested inside the button, hence the search upward. A disabled button
  // yields null and still blocks what it covers.
  Button* b = hit->GetComponentInParent<Button>();
  if (!b || !b->enabled || !b->interactable) return nullptr;
  return b;
}

bool IsPointerOverUi(const Engine& engine, Vec2 point) { return HitTest(engine, point) != nullptr; }

GameObject& MakeCanvas(Scene& scene, std::string name, int sortingOrder) {
  GameObject& o = scene.CreateObject(std::move(name));
  o.size = {kCanvasWidth, kCanvasHeight};
  // Positions are centres, so this makes the canvas rectangle start at (0, 0) and matches the area
  // ClipRect starts from.
  o.localPosition = {kCanvasWidth / 2, kCanvasHeight / 2, 0};
  o.AddComponent<Canvas>().sortingOrder = sortingOrder;
  return o;
}

GameObject& MakeRect(GameObject& parent, std::string name, Vec2 center, Vec2 size) {
  GameObject& o = parent.scene()->CreateObject(std::move(name), &parent);
  o.localPosition = {center.x, center.y, 0};
  o.size = size;
  return o;
}

Image& MakeImage(GameObject& parent, std::string name, std::string sprite, Vec2 center, Vec2 size,
                 Color color) {
  GameObject& o = MakeRect(parent, std::move(name), center, size);
  Image& img = o.AddComponent<Image>();
  img.sprite = std::move(sprite);
  img.color = color;
  return img;
}

Text& MakeText(GameObject& parent, std::string name, std::string text, Vec2 center, Vec2 size,
               float fontSize, Color color) {
  GameObject& o = MakeRect(parent, std::move(name), center, size);
  Text& t = o.AddComponent<Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.color = color;
  return t;
}

Button& MakeButton(GameObject& parent, std::string name, std::string sprite, std::string label,
                   Vec2 center, Vec2 size, float fontSize, Color labelColor) {
  // The image shares the button's object and is what HitTest finds; a Button alone draws nothing
  // and catches no press.
  Image& img = MakeImage(parent, std::move(name), std::move(sprite), center, size);
  GameObject& o = img.gameObject();
  Button& b = o.AddComponent<Button>();
  if (!label.empty()) MakeText(o, "Text", std::move(label), {0, 0}, size, fontSize, labelColor);
  return b;
}

}  // namespace ui

namespace {

// What the pointer reaches at a point: the topmost hit, unless play is paused
// and it is the game's (a paused application gets no touches).
GameObject* Reachable(const Engine& e, Vec2 point) {
  GameObject* hit = ui::HitTest(e, point);
  if (!hit || !e.playPaused()) return hit;
  Canvas* canvas = ui::CanvasOf(*hit);
  return canvas && canvas->inputWhilePaused ? hit : nullptr;
}

// Reachable decides whether the paused state lets the pointer in; ButtonAt then finds the button
// at the same point.
Button* ReachableButton(const Engine& e, Vec2 point) {
  return Reachable(e, point) ? ui::ButtonAt(e, point) : nullptr;
}

}  // namespace

void UiEventSystem::OnInput() {
  Engine& e = Engine::Current();
  InputState& in = InputOf(e);
  if (in.pointerPressedThisFrame) {
    Button* b = ReachableButton(e, in.pointer);
    // Clears a button still marked from an earlier press, before the handle to it is replaced.
    if (Button* old = pressed_.get()) old->pressed = false;
    pressed_ = Handle<Button>(b);
    if (b) b->pressed = true;
    lastPointer_ = in.pointer;
    dragging_ = false;
    dragScroll_ = nullptr;
    // A drag needs a raycast target under the pointer at the press; the scroll view is then kept
    // until release, even if the pointer leaves it.
    if (GameObject* hit = Reachable(e, in.pointer))
      dragScroll_ = Handle<ScrollRect>(hit->GetComponentInParent<ScrollRect>());
  } else if (in.pointerHeld) {
    // Until a drag starts, lastPointer_ stays at the press point, so small moves add up: from y
    // 600, 592 does nothing, but 585 gives -15 and scrolls by 15. Afterwards each frame's movement
    // counts, however small.
    float dy = in.pointer.y - lastPointer_.y;
    if (std::abs(dy) > 12 || dragging_) {
      if (ScrollRect* s = dragScroll_.get()) {
        dragging_ = true;
        s->ScrollBy(-dy);
        lastPointer_ = in.pointer;
        // A drag is not a click.
        if (Button* b = pressed_.get()) b->pressed = false;
        pressed_ = nullptr;
      }
    }
  }
  // Tested apart from the press, so a press and release within one frame still click.
  if (in.pointerReleasedThisFrame) {
    Button* b = pressed_.get();
    pressed_ = nullptr;
    if (b) {
      b->pressed = false;
      // A click needs the release to be over the button that was pressed, and that button must
      // still be enabled and interactable.
      if (ReachableButton(e, in.pointer) == b && b->onClick) {
        // A copy: the click may set a new onClick, which would free the running one.
        auto click = b->onClick;
        Sounds::Play(SoundEffect::Tap);
        // Runs after the button's state is reset, and b is not used again, since the callback may
        // destroy it.
        click();
      }
    }
    dragging_ = false;
    dragScroll_ = nullptr;
  }
}

// Nothing to clear here: pressed_ and dragScroll_ are handles, and their users check get() for
// null.
void UiEventSystem::OnObjectDestroyed(GameObject&) {}

}  // namespace mg
