#include "platform/world/World.h"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/core/Fields.h"

namespace mg {
namespace {

void RendererFields(WorldRenderer& r, FieldVisitor& v) {
  v("color", r.color);
  v("sortingLayer", r.sortingLayerName);
  v("sortingOrder", r.sortingOrder);
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts
// once.
size_t CodePoints(std::string_view s) {
  return size_t(std::count_if(s.begin(), s.end(), [](char ch) { return (ch & 0xC0) != 0x80; }));
}

// World axis-aligned bounds of a local rectangle [x0, x1] x [y0, y1] carried
// through the object's transform, on the canvas.
Rect LocalBoxToCanvas(const GameObject& obj, float x0, float y0, float x1, float y1) {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
  for (int i = 0; i < 4; ++i) {
    Vec2 w = obj.TransformPoint(Vec3(corners[i])).xy();
    // The first corner seeds the bounds; starting from the zeros would wrongly stretch them to the
    // world origin.
    minX = i ? std::min(minX, w.x) : w.x;
    maxX = i ? std::max(maxX, w.x) : w.x;
    minY = i ? std::min(minY, w.y) : w.y;
    maxY = i ? std::max(maxY, w.y) : w.y;
  }
  CameraView view = CameraView::Main();
  float ppu = view.PixelsPerUnit();
  // The rectangle is anchored at its top left, which in the world is the smallest x with the
  // largest y.
  Vec2 topLeft = view.WorldToScreenPoint({minX, maxY, 0});
  return {topLeft.x, topLeft.y, (maxX - minX) * ppu, (maxY - minY) * ppu};
}

Rect WorldRectToCanvas(Rect r) {
  CameraView view = CameraView::Main();
  float ppu = view.PixelsPerUnit();
  Vec2 topLeft = view.WorldToScreenPoint({r.x, r.y + r.h, 0});
  return {topLeft.x, topLeft.y, r.w * ppu, r.h * ppu};
}

}  // namespace

void SpriteRenderer::Fields(FieldVisitor& v) {
  MG_FIELD(v, sprite);
  RendererFields(*this, v);
}

void TextMesh::Fields(FieldVisitor& v) {
  MG_FIELD(v, text);
  RendererFields(*this, v);
}

namespace world {

std::optional<Rect> CanvasRect(const GameObject& obj) {
  // The first match wins: a sprite hides a text, and a collider's bounds serve only objects that
  // have neither.
  if (auto* s = obj.GetComponent<SpriteRenderer>())
    return LocalBoxToCanvas(obj, -s->size.x / 2, -s->size.y / 2, s->size.x / 2, s->size.y / 2);
  if (auto* t = obj.GetComponent<TextMesh>()) {
    size_t lines = 1, widest = 0;
    std::string_view rest = t->text;
    for (;;) {
      size_t nl = rest.find('\n');
      // Without a newline nl is npos, and substr then takes the whole remainder. An empty text
      // still counts as one line, and a trailing newline adds another.
      widest = std::max(widest, CodePoints(rest.substr(0, nl)));
      if (nl == std::string_view::npos) break;
      rest.remove_prefix(nl + 1);
      ++lines;
    }
    // The width is an estimate of 0.6 of the character size per code point, not measured glyphs.
    // "ab\nabcd" at size 1 gives w = 2.4 and h = 2.
    float w = 0.6f * t->characterSize * float(widest);
    float h = t->characterSize * float(lines);
    // Local box with the object's position at the anchor.
    float x0 = -w / 2, y0 = -h / 2;
    // Local y points up, so an upper anchor puts the box below the position, from -h to 0, and a
    // lower one puts it above.
    switch (t->anchor) {
      case TextAnchor::MiddleCenter:
        break;
      case TextAnchor::UpperLeft:
        x0 = 0, y0 = -h;
        break;
      case TextAnchor::UpperCenter:
        y0 = -h;
        break;
      case TextAnchor::MiddleLeft:
        x0 = 0;
        break;
      case TextAnchor::LowerCenter:
        y0 = 0;
        break;
    }
    return LocalBoxToCanvas(obj, x0, y0, x0 + w, y0 + h);
  }
  if (auto* c = obj.GetComponent<Collider2D>()) return WorldRectToCanvas(c->WorldBounds());
  return std::nullopt;
}

std::vector<WorldRenderer*> DrawOrder(const Engine& engine) {
  struct Item {
    int layer;
    int order;
    WorldRenderer* renderer;
  };
  std::vector<Item> items;
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    if (o.destroyed() || !o.activeSelf()) return;
    for (auto& c : o.components())
      if (auto* r = dynamic_cast<WorldRenderer*>(c.get()); r && r->enabled)
        items.push_back({SortingLayers::IndexOf(r->sortingLayerName), r->sortingOrder, r});
    for (auto& child : o.children()) walk(*child);
  };
  for (const Scene* s :
       {static_cast<const Scene*>(engine.activeScene()), &engine.persistentScene()})
    if (s)
      for (auto& root : s->roots()) walk(*root);
  // Stable, so renderers equal in layer and order keep the walk order: a parent draws before its
  // children, and earlier siblings before later ones.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
  });
  std::vector<WorldRenderer*> out;
  out.reserve(items.size());
  for (auto& i : items) out.push_back(i.renderer);
  return out;
}

}  // namespace world
}  // namespace mg
