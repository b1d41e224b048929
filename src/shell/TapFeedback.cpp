#include "shell/TapFeedback.h"

#include <algorithm>
#include <memory>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Scene.h"
#include "platform/core/Sounds.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Ui.h"
#include "platform/world/World.h"
#include "platform/world/WorldRenderer.h"
#include "shell/Theme.h"

namespace mg {
namespace {

// Above the game's canvas (0), below the result popups (10).
constexpr int kSortingOrder = 5;

constexpr float kPulseSeconds = 0.25f;
constexpr float kPulseGrowth = 0.12f;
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

// What a mark points at, as it stood when the tap was judged: the object,
// where it was, and what its pictures and labels showed. A board laid out
// afresh on the same buttons rewrites their labels; a mark left there would
// point at an answer of the next round.
class Marked {
 public:
  explicit Marked(GameObject& obj) : obj_(&obj) {
    Record(obj, 0);
    if (std::optional<Rect> r = RectOf(obj)) centre_ = r->Center();
  }

  // Where the object is seen now, or nullopt once it is gone, hidden, moved
  // away or showing something else.
  std::optional<Rect> Now() const {
    GameObject* o = obj_.get();
    if (!o || o->destroyed() || !o->activeInHierarchy()) return std::nullopt;
    if (!Same(texts_) || !Same(meshes_) || !Same(images_) || !Same(sprites_)) return std::nullopt;
    std::optional<Rect> r = RectOf(*o);
    if (!r) return std::nullopt;
    const Vec2 c = r->Center();
    if (std::hypot(c.x - centre_.x, c.y - centre_.y) > kMovedPixels) return std::nullopt;
    return r;
  }

 private:
  // Further than a shake takes it.
  static constexpr float kMovedPixels = kSwayPixels + 4;

  template <class T>
  using Shown = std::vector<std::pair<Handle<T>, std::string>>;

  template <class T>
  static bool Same(const Shown<T>& shown) {
    for (const auto& [h, was] : shown) {
      const T* c = h.get();
      if (!c || Of(*c) != was) return false;
    }
    return true;
  }
  static const std::string& Of(const Text& t) { return t.text; }
  static const std::string& Of(const TextMesh& t) { return t.text; }
  static const std::string& Of(const Image& i) { return i.sprite; }
  static const std::string& Of(const SpriteRenderer& s) { return s.sprite; }

  template <class T>
  static void Keep(GameObject& o, Shown<T>& into) {
    if (T* c = o.GetComponent<T>()) into.emplace_back(Handle<T>(c), Of(*c));
  }

  // Hidden children too: a label the game shows later keeps its text.
  void Record(GameObject& o, int depth) {
    Keep(o, texts_);
    Keep(o, meshes_);
    Keep(o, images_);
    Keep(o, sprites_);
    if (depth < 3)
      for (auto& child : o.children())
        if (!child->destroyed()) Record(*child, depth + 1);
  }

  Handle<GameObject> obj_;
  Vec2 centre_{};
  Shown<Text> texts_;
  Shown<TextMesh> meshes_;
  Shown<Image> images_;
  Shown<SpriteRenderer> sprites_;
};

constexpr float kRightSeconds = 0.5f;
// The ring's outer edge beyond the object's, at first and by the end.
constexpr float kRingPad = 6.f;
constexpr float kRingRipple = 4.f;

float VerdictSide(const Rect& r) { return std::clamp(std::min(r.w, r.h) * 0.42f, 30.f, 54.f); }

// An opaque ring around the object, outside its face, and a round verdict
// badge on its top right corner: both read on a button of any colour and
// leave its label in sight. They follow the object as it pulses or shakes
// and go at once when it is replaced, rewritten, hidden or moved away.
// `sway` moves them side to side when the object itself stays put. Never
// turned: a turned ring is drawn in pieces whose see-through edges show.
void Mark(GameObject& canvas, GameObject& obj, const Rect& r, const char* name, Color color,
          const char* badge, float seconds, float sway) {
  Image& ring = ui::MakeImage(canvas, name, "ring_round", CanvasPoint(canvas, r.Center()),
                              {r.w + 2 * kRingPad, r.h + 2 * kRingPad}, color);
  ring.raycastTarget = false;
  const float side = VerdictSide(r);
  Image& m = ui::MakeImage(ring.gameObject(), "Mark", badge, {0, 0}, {side, side});
  m.raycastTarget = false;
  GameObject& o = ring.gameObject();
  Handle<GameObject> h(&o);
  Handle<GameObject> canvasHandle(&canvas);
  auto marked = std::make_shared<Marked>(obj);
  auto place = [h, canvasHandle, marked, sway, side](float t) {
    GameObject* g = h.get();
    GameObject* c = canvasHandle.get();
    if (!g || !c || !g->activeSelf()) return;
    std::optional<Rect> now = marked->Now();
    if (!now) {
      // Hidden at once, before the frame is drawn.
      g->SetActive(false);
      Destroy(g);
      return;
    }
    Vec2 at = CanvasPoint(*c, now->Center());
    at.x += sway * ShakeAngle(t) / kShakeDegrees;
    g->localPosition = {at.x, at.y, g->localPosition.z};
    const float pad = kRingPad + kRingRipple * t;
    g->size = {now->w + 2 * pad, now->h + 2 * pad};
    // Holds, then fades over the last part.
    if (Image* img = g->GetComponent<Image>())
      img->color.a = std::clamp(2.5f - 2.5f * t, 0.f, 1.f);
    if (GameObject* mark = g->Find("Mark")) {
      // On the object's corner, mostly inside it so that the points above stay clear.
      mark->localPosition = {now->w / 2 - side * 0.2f, -now->h / 2 + side * 0.2f, 0};
      // Pops in, then holds until it fades over the last third.
      const float pop =
          t < 0.15f ? 0.6f + 0.6f * t / 0.15f : std::max(1.f, 1.2f - (t - 0.15f) * 2.f);
      mark->localScale = {pop, pop, 1};
      if (Image* img = mark->GetComponent<Image>())
        img->color.a = std::clamp(3.f - 3.f * t, 0.f, 1.f);
    }
  };
  place(0);
  Tween::Value(o, 0.f, 1.f, seconds, place).SetEase(Ease::Linear).OnComplete([h] {
    Destroy(h.get());
  });
}

// Keeps a lost level's answer ringed: follows the object every frame, after
// the game has moved it, and goes once it is gone or hidden.
class AnswerMark : public Component {
  MG_COMPONENT_NOCOPY(AnswerMark)
 public:
  // A light line round the green ring, as wide as the ring's own, so that it
  // reads under the popup's dim layer on dark and green boards alike.
  static constexpr float kHaloWidth = 8;

  Handle<GameObject> answer;

  void LateUpdate() override { Place(); }
  void Place() {
    GameObject& ring = gameObject();
    GameObject* o = answer.get();
    std::optional<Rect> r;
    if (o && !o->destroyed() && o->activeInHierarchy()) r = RectOf(*o);
    GameObject* canvas = ring.parent();
    if (!r || !canvas) {
      ring.SetActive(false);
      Destroy(&ring);
      return;
    }
    const Vec2 at = CanvasPoint(*canvas, r->Center());
    ring.localPosition = {at.x, at.y, ring.localPosition.z};
    ring.size = {r->w + 2 * kRingPad, r->h + 2 * kRingPad};
    if (GameObject* halo = ring.Find("Halo"))
      halo->size = {ring.size.x + 2 * kHaloWidth, ring.size.y + 2 * kHaloWidth};
    const float side = VerdictSide(*r);
    if (GameObject* badge = ring.Find("Mark")) {
      badge->size = {side, side};
      badge->localPosition = {r->w / 2 - side * 0.2f, -r->h / 2 + side * 0.2f, 0};
    }
  }
  void Fields(FieldVisitor& v) override { MG_FIELD(v, answer); }
};

constexpr float kPointsHeight = 56;

// Starts just above the object, so that it covers neither the object's
// label nor its ring, and outlives a ring whose object is replaced.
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
  // Set going first, so that the ring, moved after it every frame, keeps up.
  if (MayMove(*obj)) Pulse(*obj);
  if (r && canvas) {
    Mark(*canvas, *obj, *r, kTapFlashRight, theme::kSuccess, "mark_right", kRightSeconds, 0);
    if (points > 0) RisingPoints(*canvas, *r, points);
  }
}

void ShowWrongTap(GameObject* obj) {
  Sounds::Play(SoundEffect::Wrong);
  if (!obj || obj->destroyed()) return;
  std::optional<Rect> r = RectOf(*obj);
  GameObject* canvas = FeedbackCanvas(*obj);
  const bool moves = MayMove(*obj);
  if (moves) Shake(*obj);
  if (r && canvas)
    // Sways with the object, or alone when the object stays put.
    Mark(*canvas, *obj, *r, kTapFlashWrong, theme::kFail, "mark_wrong", kShakeSeconds,
         moves ? 0 : kSwayPixels);
}

void MarkAnswer(GameObject* obj) {
  if (!obj || obj->destroyed()) return;
  GameObject* canvas = FeedbackCanvas(*obj);
  if (!canvas) return;
  Image& ring = ui::MakeImage(*canvas, kAnswerMark, "ring_round", {0, 0}, {0, 0}, theme::kSuccess);
  ring.raycastTarget = false;
  ui::MakeImage(ring.gameObject(), "Halo", "ring_round", {0, 0}, {0, 0}).raycastTarget = false;
  ui::MakeImage(ring.gameObject(), "Mark", "mark_right", {0, 0}, {0, 0}).raycastTarget = false;
  AnswerMark& mark = ring.gameObject().AddComponent<AnswerMark>();
  mark.answer = Handle<GameObject>(obj);
  // Placed now: the popup opens in this frame.
  mark.Place();
}

std::optional<Rect> AnswerMarksRect(const Scene& scene) {
  std::optional<Rect> all;
  for (auto& root : scene.roots()) {
    if (root->destroyed() || root->name != kTapFeedbackCanvas) continue;
    for (auto& child : root->children())
      if (!child->destroyed() && child->activeInHierarchy() && child->name == kAnswerMark) {
        const Rect r = ui::CanvasRect(*child);
        all = all ? Union(*all, r) : r;
      }
  }
  return all;
}

void ShakeNo(GameObject* obj) {
  if (obj && !obj->destroyed() && MayMove(*obj)) Shake(*obj);
}

void ShowTap(GameObject* obj, bool right, int points) {
  if (right)
    ShowRightTap(obj, points);
  else
    ShowWrongTap(obj);
}

}  // namespace mg
