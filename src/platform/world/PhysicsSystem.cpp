#include "platform/world/PhysicsSystem.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/world/Collider2D.h"
#include "platform/world/Physics2D.h"

namespace mg {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Below this a shape is degenerate for Box2D (a tile scaled down to nothing):
// it is left out of the body rather than handed over.
constexpr float kMinExtent = b2_linearSlop;

// A fixture as it sits in its body's frame (the body object's position and
// rotation, unscaled), with what it was made from, to notice edits.
struct ShapeKey {
  const Collider2D* collider = nullptr;
  bool circle = false;
  Vec2 half;  // half extents of a box; (radius, radius) for a circle
  Vec2 center;
  float angle = 0;  // degrees, relative to the body
  bool trigger = false;
  float friction = 0, bounciness = 0;

  // Shapes of child objects are carried through two transforms, so their
  // placement is compared with a tolerance; a parent that moves must not
  // read as an edit.
  bool Matches(const ShapeKey& o) const {
    auto near = [](float a, float b, float eps) { return std::abs(a - b) <= eps; };
    constexpr float kEps = 1e-4f;
    return collider == o.collider && circle == o.circle && trigger == o.trigger &&
           friction == o.friction && bounciness == o.bounciness && near(half.x, o.half.x, kEps) &&
           near(half.y, o.half.y, kEps) && near(center.x, o.center.x, kEps) &&
           near(center.y, o.center.y, kEps) && near(angle, o.angle, 1e-3f);
  }
};

ShapeKey ShapeOf(const Collider2D& c, const GameObject& bodyObj) {
  ShapeKey k;
  k.collider = &c;
  const GameObject& o = c.gameObject();
  Vec3 s = o.lossyScale();
  if (auto* circle = dynamic_cast<const CircleCollider2D*>(&c)) {
    k.circle = true;
    float r = circle->radius * std::max(std::abs(s.x), std::abs(s.y));
    k.half = {r, r};
  } else if (auto* box = dynamic_cast<const BoxCollider2D*>(&c)) {
    k.half = {std::abs(box->size.x * s.x) / 2, std::abs(box->size.y * s.y) / 2};
  }
  if (&o == &bodyObj) {
    k.center = {c.offset.x * s.x, c.offset.y * s.y};
  } else {
    Vec2 w = o.TransformPoint(Vec3(c.offset)).xy();
    k.center = math::Rotate(w - bodyObj.position().xy(), -bodyObj.rotation());
    k.angle = o.rotation() - bodyObj.rotation();
  }
  k.trigger = c.isTrigger;
  k.friction = c.friction;
  k.bounciness = c.bounciness;
  return k;
}

// Calls fn for every enabled collider that belongs to the object's body: its
// own and, for a Rigidbody2D, those of active descendants down to the next
// object with a Rigidbody2D of its own. Stops early when fn returns false.
template <class Fn>
bool ForEachShape(const GameObject& obj, bool descendants, Fn&& fn) {
  for (auto& c : obj.components())
    if (auto* col = dynamic_cast<const Collider2D*>(c.get()); col && col->enabled)
      if (!fn(*col)) return false;
  if (!descendants) return true;
  for (auto& child : obj.children()) {
    if (child->destroyed() || !child->activeSelf() || child->GetComponent<Rigidbody2D>()) continue;
    if (!ForEachShape(*child, true, fn)) return false;
  }
  return true;
}

// The nearest ancestor carrying a Rigidbody2D: its body takes the object's colliders.
GameObject* OwningAncestor(const GameObject& obj) {
  for (GameObject* p = obj.parent(); p; p = p->parent())
    if (p->GetComponent<Rigidbody2D>()) return p;
  return nullptr;
}

struct BodyKey {
  bool wanted = false;
  Rigidbody2D* rigidbody = nullptr;  // null: the colliders make a static body
  RigidbodyType2D type = RigidbodyType2D::Static;
  float gravityScale = 1, mass = 1;
  bool freezeRotation = false;
  bool operator==(const BodyKey&) const = default;
};

BodyKey KeyOf(const GameObject& obj, bool anyCollider) {
  BodyKey k;
  Rigidbody2D* rb = obj.GetComponent<Rigidbody2D>();
  bool active = !obj.destroyed() && obj.activeInHierarchy();
  // A disabled Rigidbody2D takes its colliders out of the simulation.
  k.wanted = active && (rb ? rb->enabled : anyCollider && !OwningAncestor(obj));
  if (!k.wanted || !rb) return k;
  k.rigidbody = rb;
  k.type = rb->bodyType;
  k.gravityScale = rb->gravityScale;
  k.mass = rb->mass;
  k.freezeRotation = rb->freezeRotation;
  return k;
}

b2BodyType ToBox2D(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic:
      return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
  }
  return b2_staticBody;
}

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }

}  // namespace

struct PhysicsSystem::Impl {
  struct Entry {
    Handle<GameObject> object;
    b2Body* body = nullptr;
    bool dirty = true;
    BodyKey key;
    std::vector<ShapeKey> shapes;
    // Last transform and velocities exchanged between object and body.
    Vec2 position;
    float rotation = 0;
    b2Vec2 bodyPosition;
    float bodyAngle = 0;
    Vec2 velocity;
    float angularVelocity = 0;
  };

  b2World world{b2Vec2(0, -9.81f)};
  // Keyed by object id: creation order, so bodies are built and stepped in
  // the same order on every run.
  std::map<uint64_t, Entry> entries;
  std::vector<Handle<GameObject>> marked;

  bool BuiltFrom(const Entry& e, const GameObject& obj) const {
    bool hasRigidbody = obj.GetComponent<Rigidbody2D>() != nullptr;
    size_t i = 0;
    bool same = ForEachShape(obj, hasRigidbody, [&](const Collider2D& c) {
      if (i >= e.shapes.size() || !e.shapes[i].Matches(ShapeOf(c, obj))) return false;
      ++i;
      return true;
    });
    return same && i == e.shapes.size() && e.key == KeyOf(obj, i > 0);
  }

  void DestroyBody(Entry& e) {
    if (e.body) world.DestroyBody(e.body);
    e.body = nullptr;
  }

  void Rebuild(Entry& e, GameObject& obj) {
    DestroyBody(e);
    e.dirty = false;
    e.shapes.clear();
    ForEachShape(obj, obj.GetComponent<Rigidbody2D>() != nullptr, [&](const Collider2D& c) {
      e.shapes.push_back(ShapeOf(c, obj));
      return true;
    });
    e.key = KeyOf(obj, !e.shapes.empty());
    if (!e.key.wanted) return;

    Rigidbody2D* rb = e.key.rigidbody;
    b2BodyDef def;
    def.type = rb ? ToBox2D(e.key.type) : b2_staticBody;
    e.position = obj.position().xy();
    e.rotation = obj.rotation();
    def.position = ToB2(e.position);
    def.angle = e.rotation * math::kDeg2Rad;
    if (rb) {
      def.gravityScale = e.key.gravityScale;
      def.fixedRotation = e.key.freezeRotation;
      // The component holds the velocity read back after the last step, so a
      // body rebuilt after an edit keeps moving.
      def.linearVelocity = ToB2(rb->velocity);
      def.angularVelocity = rb->angularVelocity * math::kDeg2Rad;
    }
    e.body = world.CreateBody(&def);

    for (const ShapeKey& k : e.shapes) {
      b2PolygonShape box;
      b2CircleShape circle;
      b2FixtureDef fd;
      if (k.half.x < kMinExtent || k.half.y < kMinExtent) continue;
      if (k.circle) {
        circle.m_p = ToB2(k.center);
        circle.m_radius = k.half.x;
        fd.shape = &circle;
      } else {
        box.SetAsBox(k.half.x, k.half.y, ToB2(k.center), k.angle * math::kDeg2Rad);
        fd.shape = &box;
      }
      fd.density = 1;
      fd.friction = k.friction;
      fd.restitution = k.bounciness;
      fd.isSensor = k.trigger;
      e.body->CreateFixture(&fd);
    }
    if (def.type == b2_dynamicBody) {
      b2MassData md;
      e.body->GetMassData(&md);
      float mass = e.key.mass > 0 ? e.key.mass : (md.mass > 0 ? md.mass : 1);
      if (md.mass > 0) {
        md.I *= mass / md.mass;
      } else {
        // Box2D leaves a body without shapes massless, and so deaf to gravity.
        md.center.SetZero();
        md.I = 0;
      }
      md.mass = mass;
      e.body->SetMassData(&md);
    }
    e.bodyPosition = e.body->GetPosition();
    e.bodyAngle = e.body->GetAngle();
    if (rb) {
      // What the component shows now; a differing value later is a push.
      e.velocity = rb->velocity;
      e.angularVelocity = rb->angularVelocity;
    }
  }

  // Game code moved the object (or a parent of it): move the body along.
  void PushTransform(Entry& e, const GameObject& obj) {
    Vec2 p = obj.position().xy();
    float r = obj.rotation();
    if (p == e.position && r == e.rotation) return;
    e.position = p;
    e.rotation = r;
    e.body->SetTransform(ToB2(p), r * math::kDeg2Rad);
    e.bodyPosition = e.body->GetPosition();
    e.bodyAngle = e.body->GetAngle();
    // Resting bodies would not notice a static body moving into them.
    e.body->SetAwake(true);
    for (b2ContactEdge* ce = e.body->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
  }

  void PushVelocity(Entry& e, Rigidbody2D& rb) {
    if (rb.velocity == e.velocity && rb.angularVelocity == e.angularVelocity) return;
    e.velocity = rb.velocity;
    e.angularVelocity = rb.angularVelocity;
    e.body->SetLinearVelocity(ToB2(rb.velocity));
    e.body->SetAngularVelocity(rb.angularVelocity * math::kDeg2Rad);
    e.body->SetAwake(true);
  }

  void PullBack(Entry& e, GameObject& obj) {
    Rigidbody2D* rb = e.key.rigidbody;
    b2Vec2 p = e.body->GetPosition();
    float a = e.body->GetAngle();
    if (p != e.bodyPosition || a != e.bodyAngle) {
      e.bodyPosition = p;
      e.bodyAngle = a;
      Vec3 old = obj.position();
      obj.setPosition({p.x, p.y, old.z});
      obj.setRotation(a * math::kRad2Deg);
      // Compare later against what the object reports, not what was written,
      // so rounding through a parent does not read as a teleport.
      e.position = obj.position().xy();
      e.rotation = obj.rotation();
    }
    b2Vec2 v = e.body->GetLinearVelocity();
    rb->velocity = e.velocity = {v.x, v.y};
    rb->angularVelocity = e.angularVelocity = e.body->GetAngularVelocity() * math::kRad2Deg;
  }
};

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>()) {}

PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::MarkDirty(GameObject& obj) { impl_->marked.emplace_back(&obj); }

void PhysicsSystem::OnObjectDestroyed(GameObject& obj) {
  auto it = impl_->entries.find(obj.id());
  if (it == impl_->entries.end()) return;
  impl_->DestroyBody(it->second);
  impl_->entries.erase(it);
}

void PhysicsSystem::OnFixedStep(float dt) {
  Impl& m = *impl_;
  auto mark = [&m](GameObject& obj) {
    auto [it, added] = m.entries.try_emplace(obj.id());
    if (added) it->second.object = &obj;
    it->second.dirty = true;
  };
  for (auto& h : m.marked) {
    GameObject* obj = h.get();
    if (!obj) continue;
    mark(*obj);
    if (GameObject* owner = OwningAncestor(*obj)) mark(*owner);
  }
  m.marked.clear();

  for (auto it = m.entries.begin(); it != m.entries.end();) {
    Impl::Entry& e = it->second;
    GameObject* obj = e.object.get();
    if (!obj) {
      m.DestroyBody(e);
      it = m.entries.erase(it);
      continue;
    }
    if (e.dirty || !m.BuiltFrom(e, *obj)) m.Rebuild(e, *obj);
    if (e.body) {
      m.PushTransform(e, *obj);
      if (Rigidbody2D* rb = e.key.rigidbody) m.PushVelocity(e, *rb);
    }
    ++it;
  }

  m.world.Step(dt, kVelocityIterations, kPositionIterations);

  for (auto& [id, e] : m.entries)
    if (e.body && e.body->GetType() != b2_staticBody)
      if (GameObject* obj = e.object.get()) m.PullBack(e, *obj);
}

Vec2 PhysicsSystem::gravity() const {
  b2Vec2 g = impl_->world.GetGravity();
  return {g.x, g.y};
}

void PhysicsSystem::SetGravity(Vec2 g) {
  impl_->world.SetGravity(ToB2(g));
  // Resting bodies would otherwise ignore the new pull until something hit them.
  for (b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

void PhysicsSystem::SetVelocity(const GameObject& obj, Vec2 v) {
  auto it = impl_->entries.find(obj.id());
  if (it == impl_->entries.end() || !it->second.body) return;
  Impl::Entry& e = it->second;
  e.velocity = v;
  e.body->SetLinearVelocity(ToB2(v));
  e.body->SetAwake(true);
}

size_t PhysicsSystem::bodyCount() const { return size_t(impl_->world.GetBodyCount()); }

bool PhysicsSystem::HasBody(const GameObject& obj) const {
  auto it = impl_->entries.find(obj.id());
  return it != impl_->entries.end() && it->second.body;
}

bool PhysicsSystem::IsSleeping(const GameObject& obj) const {
  auto it = impl_->entries.find(obj.id());
  return it != impl_->entries.end() && it->second.body && !it->second.body->IsAwake();
}

// --- Rigidbody2D ---

namespace {

PhysicsSystem* FindPhysics() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->FindSystem<PhysicsSystem>() : nullptr;
}

const char* BodyTypeName(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic:
      return "Dynamic";
    case RigidbodyType2D::Kinematic:
      return "Kinematic";
    case RigidbodyType2D::Static:
      return "Static";
  }
  return "Dynamic";
}

}  // namespace

bool Rigidbody2D::IsSleeping() const {
  PhysicsSystem* p = FindPhysics();
  return p && p->IsSleeping(gameObject());
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  velocity = v;
  if (PhysicsSystem* p = FindPhysics()) p->SetVelocity(gameObject(), v);
}

void Rigidbody2D::OnEnable() {
  if (Engine* e = Engine::CurrentOrNull()) e->System<PhysicsSystem>().MarkDirty(gameObject());
}

void Rigidbody2D::OnDisable() {
  if (PhysicsSystem* p = FindPhysics()) p->MarkDirty(gameObject());
}

void Rigidbody2D::OnDestroy() { OnDisable(); }

void Rigidbody2D::Fields(FieldVisitor& v) {
  MG_DUMPED(v, bodyType, BodyTypeName(bodyType));
  MG_FIELD(v, velocity);
  v.Dumped("sleeping", IsSleeping());
}

Vec2 Physics2D::gravity() {
  PhysicsSystem* p = FindPhysics();
  return p ? p->gravity() : Vec2{0, -9.81f};
}

void Physics2D::SetGravity(Vec2 g) { Engine::Current().System<PhysicsSystem>().SetGravity(g); }

}  // namespace mg
