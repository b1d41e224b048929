/*
 * Answers ray and point queries by walking the scene objects directly and testing each collider's
 * own geometry, without using the Box2D world. The public calls all go through Query, which
 * gathers candidates and sorts them, so the first one is the answer to a single-hit call. Each
 * candidate carries the sorting key of its object's renderer, which orders point hits and breaks
 * ties between equally distant ray hits. Without a current engine the result is empty.
 */
#include "platform/world/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/Engine.h"
#include "platform/world/SortingLayers.h"
#include "platform/world/WorldRenderer.h"

namespace mg {
namespace {

struct Candidate {
  Collider2D* collider;
  float distance;
  // Topmost-first key: the object's renderer sorting, then creation order.
  int layer;
  int order;
  uint64_t id;
};

// Strict ordering for the sorts. Colliders of one object compare equal, so stable_sort leaves them
// in component order.
bool Above(const Candidate& a, const Candidate& b) {
  if (a.layer != b.layer) return a.layer > b.layer;
  if (a.order != b.order) return a.order > b.order;
  return a.id > b.id;
}

// Calls fn for every enabled collider of an active object on the mask's layers.
void ForEachCollider(uint32_t layerMask, const std::function<void(Collider2D&)>& fn) {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return;
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    // Checking activeSelf is enough because the walk starts at the roots: an inactive parent ends
    // it before its children are reached.
    if (o.destroyed() || !o.activeSelf()) return;
    // The range check comes first because shifting a 32-bit value by a negative amount or by 32
    // and more is undefined.
    if (o.layer >= 0 && o.layer < 32 && (layerMask & (1u << o.layer)))
      for (auto& c : o.components())
        if (auto* col = dynamic_cast<Collider2D*>(c.get()); col && col->enabled) fn(*col);
    for (auto& child : o.children()) walk(*child);
  };
  for (Scene* s : {e->activeScene(), &e->persistentScene()})
    if (s)
      for (auto& root : s->roots()) walk(*root);
}

Candidate MakeCandidate(Collider2D& c, float distance) {
  static const int kDefaultLayer = SortingLayers::IndexOf("Default");
  Candidate k{&c, distance, kDefaultLayer, 0, c.gameObject().id()};
  for (auto& comp : c.gameObject().components()) {
    if (auto* r = dynamic_cast<WorldRenderer*>(comp.get()); r && r->enabled) {
      k.layer = SortingLayers::IndexOf(r->sortingLayerName);
      k.order = r->sortingOrder;
      // The first enabled renderer decides, even if a later one on the same object would draw
      // higher.
      break;
    }
  }
  return k;
}

std::vector<Candidate> Query(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  std::vector<Candidate> hits;
  float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  if (len < 1e-6f) {
    ForEachCollider(layerMask, [&](Collider2D& c) {
      if (c.OverlapPoint(origin)) hits.push_back(MakeCandidate(c, 0));
    });
    std::stable_sort(hits.begin(), hits.end(), Above);
    return hits;
  }
  // RayEntry expects a unit direction, and normalising keeps t in world units, comparable with the
  // distance limit.
  Vec2 dir = direction * (1 / len);
  ForEachCollider(layerMask, [&](Collider2D& c) {
    float t = c.RayEntry(origin, dir);
    if (t >= 0 && t <= distance) hits.push_back(MakeCandidate(c, t));
  });
  std::stable_sort(hits.begin(), hits.end(), [](const Candidate& a, const Candidate& b) {
    // Several colliders containing the origin all have distance 0, so the topmost of them comes
    // first.
    return a.distance != b.distance ? a.distance < b.distance : Above(a, b);
  });
  return hits;
}

RaycastHit2D ToHit(const Candidate& c, Vec2 origin, Vec2 direction) {
  float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  // The caller's direction is not normalised here, hence the division: direction (0, 2) with
  // distance 3 gives origin + (0, 3). The zero-length threshold must match the one in Query.
  Vec2 point = len < 1e-6f ? origin : origin + direction * (c.distance / len);
  return {c.collider, point, c.distance};
}

}  // namespace

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  auto hits = Query(origin, direction, distance, layerMask);
  return hits.empty() ? RaycastHit2D{} : ToHit(hits.front(), origin, direction);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                uint32_t layerMask) {
  std::vector<RaycastHit2D> out;
  for (auto& c : Query(origin, direction, distance, layerMask))
    out.push_back(ToHit(c, origin, direction));
  return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
  auto hits = Query(point, {0, 0}, 0, layerMask);
  return hits.empty() ? nullptr : hits.front().collider;
}

}  // namespace mg
