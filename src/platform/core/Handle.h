#pragma once

// Handles: references to objects and components that read as absent once their target is destroyed.

#include <memory>
#include <type_traits>

namespace mg {

class GameObject;
class Component;

// Shared by an object and its components; cleared when the object is destroyed,
// so that every handle to it reads as absent from then on.
struct Lifetime {
  bool alive = true;
};

// A non-owning reference to a scene object or a component. It reads as absent
// (null) once its object has been destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target);
  Handle(T& target) : Handle(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : target_(other.target_), life_(other.life_) {}

  T* get() const { return (life_ && life_->alive) ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() {
    target_ = nullptr;
    life_.reset();
  }

 private:
  template <class U>
  friend class Handle;
  T* target_ = nullptr;
  std::shared_ptr<Lifetime> life_;
};

}  // namespace mg
