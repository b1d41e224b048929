#include "shell/TapFeedback.h"

#include <algorithm>
#include <memory>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Sounds.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Ui.h"
#include "platform/world/World.h"
#include "shell/Theme.h"

namespace mg {
namespace {

// Above the game's canvas (0), below the result popups (10).
constexpr int kSortingOrder = 5;

constexpr float kPulseSeconds = 0.25f;
constexpr float kPulseGrowth = 0.12f;
constexpr float kFlashSeconds = 0.35f;
constexpr float kShakeSeconds = 0.4f;
constexpr float kShakeDegrees = 8.f;
constexpr float kShakeSwings = 3.f;
constexpr float kSwayPixels = 12.f;
constexpr float kPointsSeconds = 0.8f;
constexpr float kPointsRise = 80.f;

// The resting scale and rotation of an object whose pulse or shake is
// running, so that a second tap mid-way starts again from rest instead of
// from a half-grown or tilted pose.
struct Motion {
  Handle<GameObject> obj;
  Vec3 restScale;
  float restRotation = 0;
  // How far a sideways shake has moved the object right now.
  std::shared_ptr<float> shifted = std::make_shared<float>(0.f);
  Tweener tween;
};
std::vector<Motion> g_motions;

Motion& MotionOf(GameObject& obj) {
  std::erase_if(g_motions, [](const Motion& m) { return !m.obj || !m.tween.IsActive(); });
  for (Motion& m : g_motions)
    if (m.obj.get() == &obj) {
      m.tween.Kill();
      obj.localScale = m.restScale;
      obj.localRotation = m.restRotation;
      obj.localPosition.x -= *m.shifted;
      *m.shifted = 0;
      return m;
    }
  g_motions.push_back({Handle<GameObject>(&obj), obj.localScale, obj.localRotation,
                       std::make_shared<float>(0.f), {}});
  return g_motions.back();
}

std::optional<Rect> OwnRect(const GameObject& obj) {
  if (ui::CanvasOf(obj)) {
    // A bare rectangle on the canvas draws nothing; its pictures may reach past it.
    if (!obj.GetComponent<Graphic>()) return std::nullopt;
    return ui::CanvasRect(obj);
  }
  return world::CanvasRect(obj);
}

Rect Union(const Rect& a, const Rect& b) {
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// What the player sees of the object: its own picture and its shown children's.
std::optional<Rect> SeenRect(const GameObject& obj, int depth = 0) {
  std::optional<Rect> r = OwnRect(obj);
  if (depth < 3)
    for (auto& child : obj.children()) {
      if (child->destroyed() || !child->activeSelf()) continue;
      if (std::optional<Rect> c = SeenRect(*child, depth + 1)) r = r ? Union(*r, *c) : *c;
    }
  return r;
}

std::optional<Rect> RectOf(const GameObject& obj) {
  if (std::optional<Rect> r = SeenRect(obj)) return r;
  if (ui::CanvasOf(obj)) return ui::CanvasRect(obj);
  return std::nullopt;
}

GameObject* FeedbackCanvas(const GameObject& near) {
  Scene* scene = near.scene();
  Scene* active = SceneManager::GetActiveScene();
  // Objects that outlive scene loads draw their feedback in the scene being played.
  if (!scene || (active && scene != active)) scene = active;
  if (!scene) return nullptr;
  return &TapFeedbackCanvas(*scene);
}

Vec2 CanvasPoint(GameObject& canvas, Vec2 p) {
  return {p.x - canvas.localPosition.x, p.y - canvas.localPosition.y};
}

// The object's own motion, for objects on a canvas only: world objects may
// be moved by physics or by the game every frame. An object the game is
// animating right now is left to the game.
bool MayMove(GameObject& obj) {
  if (!ui::CanvasOf(obj)) return false;
  for (const Motion& m : g_motions)
    if (m.obj.get() == &obj && m.tween.IsActive()) return true;
  return !Tween::IsTweening(obj);
}

// A tinted patch over the object with a white mark (tick or cross) in its
// middle, so that it reads on a face of its own colour too. Never turned:
// a turned patch is drawn in pieces whose see-through edges show.
GameObject* Flash(GameObject& canvas, const Rect& r, const char* name, Color color,
                  const char* mark) {
  Image& img = ui::MakeImage(canvas, name, "white_round", CanvasPoint(canvas, r.Center()),
                             {r.w + 12, r.h + 12}, color);
  img.raycastTarget = false;
  float side = std::min({r.w, r.h, 120.f}) * 0.6f;
  Image& m = ui::MakeImage(img.gameObject(), "Mark", mark, {0, 0}, {side, side});
  m.raycastTarget = false;
  return &img.gameObject();
}

void Pulse(GameObject& obj) {
  Motion& m = MotionOf(obj);
  Vec3 rest = m.restScale;
  Handle<GameObject> h(&obj);
  m.tween = Tween::Value(obj, 0.f, 1.f, kPulseSeconds, [h, rest](float t) {
              if (GameObject* o = h.get())
                o->localScale = rest * (1.f + kPulseGrowth * std::sin(std::numbers::pi_v<float> * t));
            }).SetEase(Ease::Linear);
}

// Swings back and forth a few times, dying away, and ends at rest.
float ShakeAngle(float t) {
  return kShakeDegrees * (1.f - t) * std::sin(2.f * std::numbers::pi_v<float> * kShakeSwings * t);
}

// Side to side, by moving the object and taking back only its own moves,
// so that a move the game makes meanwhile stands. A cell of a layout grid,
// which the grid puts back every frame, rocks about its centre instead.
void Shake(GameObject& obj) {
  Motion& m = MotionOf(obj);
  Handle<GameObject> h(&obj);
  const bool inGrid = obj.parent() && obj.parent()->GetComponent<GridLayoutGroup>();
  if (inGrid) {
    float rest = m.restRotation;
    m.tween = Tween::Value(obj, 0.f, 1.f, kShakeSeconds, [h, rest](float t) {
                if (GameObject* o = h.get()) o->localRotation = rest + ShakeAngle(t);
              }).SetEase(Ease::Linear);
    return;
  }
  std::shared_ptr<float> shifted = m.shifted;
  m.tween = Tween::Value(obj, 0.f, 1.f, kShakeSeconds, [h, shifted](float t) {
              GameObject* o = h.get();
              if (!o) return;
              const float want = kSwayPixels * ShakeAngle(t) / kShakeDegrees;
              o->localPosition.x += want - *shifted;
              *shifted = want;
            }).SetEase(Ease::Linear);
}

// Fades the patch (and its mark) out, growing it by `grow` or moving it
// side to side by up to `sway` pixels on the way.
void FadeAndGo(GameObject& o, float alpha, float seconds, float grow, float sway) {
  Handle<GameObject> h(&o);
  Vec3 scale = o.localScale;
  const float x0 = o.localPosition.x;
  Tween::Value(o, 0.f, 1.f, seconds,
               [h, alpha, grow, sway, scale, x0](float t) {
                 GameObject* g = h.get();
                 if (!g) return;
                 if (Image* img = g->GetComponent<Image>()) img->color.a = alpha * (1.f - t);
                 if (GameObject* mark = g->Find("Mark"))
                   if (Image* img = mark->GetComponent<Image>()) img->color.a = 1.f - t;
                 g->localScale = scale * (1.f + grow * t);
                 g->localPosition.x = x0 + sway * ShakeAngle(t) / kShakeDegrees;
               })
      .SetEase(Ease::Linear)
      .OnComplete([h] { Destroy(h.get()); });
}

constexpr float kPointsHeight = 56;

// Starts just above the object, so that it covers neither the object's
// label nor its patch.
void RisingPoints(GameObject& canvas, const Rect& r, int points) {
  Vec2 at = CanvasPoint(canvas, {r.x + r.w / 2, r.y - kPointsHeight / 2});
  Text& t = ui::MakeText(canvas, kTapPoints, "+" + std::to_string(points), at, {200, kPointsHeight},
                         40, theme::kSuccessText);
  t.bold = true;
  GameObject& o = t.gameObject();
  Handle<GameObject> h(&o);
  const float y0 = o.localPosition.y;
  Tween::Value(o, 0.f, 1.f, kPointsSeconds,
               [h, y0](float k) {
                 GameObject* g = h.get();
                 if (!g) return;
                 g->localPosition.y = y0 - kPointsRise * k;
                 // Holds, then fades over the second half.
                 if (Text* tx = g->GetComponent<Text>()) tx->color.a = std::clamp(2.f - 2.f * k, 0.f, 1.f);
               })
      .SetEase(Ease::OutQuad)
      .OnComplete([h] { Destroy(h.get()); });
}

}  // namespace

GameObject& TapFeedbackCanvas(Scene& scene) {
  for (auto& root : scene.roots())
    if (!root->destroyed() && root->name == kTapFeedbackCanvas) return *root;
  return ui::MakeCanvas(scene, kTapFeedbackCanvas, kSortingOrder);
}

void ShowRightTap(GameObject* obj, int points) {
  // Heard even when there is nothing left to draw on: the tap was judged.
  Sounds::Play(SoundEffect::Right);
  if (!obj || obj->destroyed()) return;
  std::optional<Rect> r = RectOf(*obj);
  GameObject* canvas = FeedbackCanvas(*obj);
  if (r && canvas) {
    Color c = theme::kSuccess;
    c.a = 0.55f;
    FadeAndGo(*Flash(*canvas, *r, kTapFlashRight, c, "glyph_tick"), c.a, kFlashSeconds, 0.12f, 0);
    if (points > 0) RisingPoints(*canvas, *r, points);
  }
  if (MayMove(*obj)) Pulse(*obj);
}

void ShowWrongTap(GameObject* obj) {
  Sounds::Play(SoundEffect::Wrong);
  if (!obj || obj->destroyed()) return;
  std::optional<Rect> r = RectOf(*obj);
  GameObject* canvas = FeedbackCanvas(*obj);
  const bool moves = MayMove(*obj);
  if (r && canvas) {
    Color c = theme::kFail;
    c.a = 0.55f;
    // The patch sways with the object, or alone when the object stays put.
    FadeAndGo(*Flash(*canvas, *r, kTapFlashWrong, c, "glyph_cross"), c.a, kShakeSeconds, 0,
              kSwayPixels);
  }
  if (moves) Shake(*obj);
}

void ShowTap(GameObject* obj, bool right, int points) {
  if (right)
    ShowRightTap(obj, points);
  else
    ShowWrongTap(obj);
}

}  // namespace mg
