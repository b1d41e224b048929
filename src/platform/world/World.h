#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tintable.h"

namespace mg {

// World space: y up, in world units (one unit is one metre for physics). The
// main camera is orthographic; it maps world units onto the 720 x 1280 canvas.
class Camera : public Component {
  MG_COMPONENT(Camera)
 public:
  // Half the visible height in world units; the width follows the canvas aspect.
  float orthographicSize = 6.4f;
  Color backgroundColor = Color::Hex(0x20304a);
  void Awake() override;
  void OnDestroy() override;
  // The first live camera of the loaded scenes.
  static Camera* main();
  // Canvas pixels (origin top left, y down) to world units, and back.
  Vec3 ScreenToWorldPoint(Vec2 canvasPoint) const;
  Vec2 WorldToScreenPoint(Vec3 world) const;
  // Canvas pixels per world unit.
  float PixelsPerUnit() const;
  void Dump(nlohmann::json& out) const override;
};

// Sorting layers order the world's renderers: first by layer, then by order,
// then by hierarchy. Unknown names are added after the known ones.
class SortingLayers {
 public:
  static int IndexOf(const std::string& name);
};

class WorldRenderer : public Component, public Tintable {
 public:
  Color color = Color::White();
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
};

// Draws a sprite centred on the object, `size` world units large before scaling.
class SpriteRenderer : public WorldRenderer {
  MG_COMPONENT(SpriteRenderer)
 public:
  std::string sprite;
  Vec2 size{1, 1};
  bool flipX = false;
  void Dump(nlohmann::json& out) const override;
};

enum class TextAnchor { MiddleCenter, UpperLeft, UpperCenter, MiddleLeft, LowerCenter };

// Text in the world; `characterSize` is the height of a line in world units.
class TextMesh : public WorldRenderer {
  MG_COMPONENT(TextMesh)
 public:
  TextMesh() { color = Color::Black(); }
  std::string text;
  float characterSize = 0.5f;
  bool bold = false;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  void Dump(nlohmann::json& out) const override;
};

class Collider2D : public Component {
 public:
  Vec2 offset;
  bool isTrigger = false;
  float friction = 0.4f;
  float bounciness = 0.f;
  // Whether the world point lies inside the collider.
  virtual bool OverlapPoint(Vec2 worldPoint) const = 0;
  // Bounds in world units.
  virtual Rect WorldBounds() const = 0;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

class BoxCollider2D : public Collider2D {
  MG_COMPONENT(BoxCollider2D)
 public:
  Vec2 size{1, 1};
  bool OverlapPoint(Vec2 worldPoint) const override;
  Rect WorldBounds() const override;
  void Dump(nlohmann::json& out) const override;
};

class CircleCollider2D : public Collider2D {
  MG_COMPONENT(CircleCollider2D)
 public:
  float radius = 0.5f;
  bool OverlapPoint(Vec2 worldPoint) const override;
  Rect WorldBounds() const override;
  void Dump(nlohmann::json& out) const override;
};

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// A body moved by the physics world (Box2D), stepped in the fixed steps.
// Colliders on the same object become its shapes; colliders without a body
// are static.
class Rigidbody2D : public Component {
  MG_COMPONENT(Rigidbody2D)
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float gravityScale = 1;
  float mass = 1;
  bool freezeRotation = false;
  Vec2 velocity;  // read back after each step; set to push the body
  float angularVelocity = 0;
  bool IsSleeping() const;
  void SetVelocity(Vec2 v);
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Dump(nlohmann::json& out) const override;
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  static Vec2 gravity();
  static void SetGravity(Vec2 g);
  // A ray from `origin`; with direction zero it finds the colliders that contain
  // the point. Only colliders on the mask's layers count.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = 1e9f,
                              uint32_t layerMask = 0xffffffffu);
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = 1e9f,
                                              uint32_t layerMask = 0xffffffffu);
  static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = 0xffffffffu);
};

namespace world {
// Bounds of a world object on the canvas (sprite, text or collider), if it has any.
std::optional<Rect> CanvasRect(const GameObject& obj);
// Every visible world renderer in drawing order (last on top).
std::vector<WorldRenderer*> DrawOrder(const Engine& engine);
}  // namespace world

}  // namespace mg
