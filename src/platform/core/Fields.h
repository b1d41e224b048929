#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/GameObject.h"

namespace mg {

// A component names, once, every field that template copying or the scene
// dump must see:
//
//   void Fields(FieldVisitor& v) override {
//     v("Target", Target);                  // a value: dumped as JSON
//     v("ButtonTemplate", ButtonTemplate);  // a reference: dumped by object
//     v("ListOddNumebr", ListOddNumebr);    // name, repointed into copies
//     v.Dumped("gamestate", GameStateName(gamestate));  // dump-only view
//   }
//
// Copy remapping, the scene dump and the tests all walk that one list, so a
// reference cannot be forgotten by one of them.

// One reference field, whatever it points at.
class RefSlot {
 public:
  virtual ~RefSlot() = default;
  // The object the reference points at (a component's owner), or null.
  virtual GameObject* target() const = 0;
  // Points the reference at the same kind of thing on `copy`.
  virtual void retarget(GameObject& copy) = 0;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  // A reference (Handle<T>), a list of references, or a plain value.
  template <class T>
  void operator()(std::string_view name, Handle<T>& ref);
  template <class T>
  void operator()(std::string_view name, std::vector<Handle<T>>& refs);
  template <class T, size_t N>
  void operator()(std::string_view name, std::array<Handle<T>, N>& refs);
  template <class T>
  void operator()(std::string_view name, const T& value) {
    if (wantsValues()) OnValue(name, nlohmann::json(value));
  }
  // A value only the dump shows, in the form it shows it.
  void Dumped(std::string_view name, nlohmann::json value) {
    if (wantsValues()) OnValue(name, std::move(value));
  }

 protected:
  // Whether plain values are wanted (the dump); remapping skips them unbuilt.
  virtual bool wantsValues() const = 0;
  virtual void OnValue(std::string_view name, nlohmann::json value) = 0;
  // `list` tells a list field (even an empty one) from a single reference.
  virtual void OnRefs(std::string_view name, std::vector<RefSlot*>& slots, bool list) = 0;

 private:
  template <class T>
  class HandleSlot final : public RefSlot {
   public:
    explicit HandleSlot(Handle<T>& h) : h_(h) {}
    GameObject* target() const override {
      T* t = h_.get();
      if (!t) return nullptr;
      if constexpr (std::is_base_of_v<GameObject, T>)
        return t;
      else
        return &t->gameObject();
    }
    void retarget(GameObject& copy) override {
      if constexpr (std::is_base_of_v<GameObject, T>)
        h_ = Handle<T>(static_cast<T*>(&copy));
      else
        h_ = Handle<T>(copy.template GetComponent<T>());
    }

   private:
    Handle<T>& h_;
  };

  template <class Range>
  void VisitList(std::string_view name, Range& refs) {
    using H = typename Range::value_type;
    std::vector<HandleSlot<typename std::remove_reference_t<decltype(*std::declval<H>())>>> owned;
    owned.reserve(refs.size());
    for (auto& h : refs) owned.emplace_back(h);
    std::vector<RefSlot*> slots;
    slots.reserve(owned.size());
    for (auto& s : owned) slots.push_back(&s);
    OnRefs(name, slots, true);
  }
};

template <class T>
void FieldVisitor::operator()(std::string_view name, Handle<T>& ref) {
  HandleSlot<T> slot(ref);
  std::vector<RefSlot*> slots{&slot};
  OnRefs(name, slots, false);
}

template <class T>
void FieldVisitor::operator()(std::string_view name, std::vector<Handle<T>>& refs) {
  VisitList(name, refs);
}

template <class T, size_t N>
void FieldVisitor::operator()(std::string_view name, std::array<Handle<T>, N>& refs) {
  VisitList(name, refs);
}

// The scene dump's view of a component's fields.
class DumpVisitor final : public FieldVisitor {
 public:
  explicit DumpVisitor(nlohmann::json& out) : out_(out) {}

 protected:
  bool wantsValues() const override { return true; }
  void OnValue(std::string_view name, nlohmann::json value) override {
    out_[std::string(name)] = std::move(value);
  }
  void OnRefs(std::string_view name, std::vector<RefSlot*>& slots, bool list) override;

 private:
  nlohmann::json& out_;
};

// Repoints the references of a copied component into the copied subtree;
// references outside it stay as they are.
class RemapVisitor final : public FieldVisitor {
 public:
  explicit RemapVisitor(const CloneMap& map) : map_(map) {}

 protected:
  bool wantsValues() const override { return false; }
  void OnValue(std::string_view, nlohmann::json) override {}
  void OnRefs(std::string_view name, std::vector<RefSlot*>& slots, bool list) override;

 private:
  const CloneMap& map_;
};

// Every reference field of a component, for checks over all components.
struct RefField {
  std::string name;
  GameObject* target;
};
std::vector<RefField> ReferenceFields(Component& c);

}  // namespace mg
