#pragma once

// How a component lists its fields once for template copies and the scene dump (MG_FIELD and its
// kin).

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/GameObject.h"

namespace mg {

// A component names, once, every field that template copying or the scene
// dump must see. The macros write the member once and give the dump its name:
//
//   void Fields(FieldVisitor& v) override {
//     MG_FIELD(v, Target);                  // a value: dumped as JSON
//     MG_FIELD(v, ButtonTemplate);          // a reference: dumped by object
//     MG_FIELD(v, ListOddNumebr);           // name, repointed into copies
//     MG_FIELD(v, Score, AsText);           // a widget dumped as what it shows
//     MG_COPY_ONLY(v, face);                // repointed, not dumped
//     MG_DUMPED(v, gamestate, GameStateName(gamestate));  // dump-only view
//     v.Dumped("sleeping", IsSleeping());   // a view that is no member
//   }
//
// Copy remapping, the scene dump and the tests all walk that one list, so a
// reference cannot be forgotten by one of them; a test reads every component's
// handle members and fails on one its list leaves out.
#define MG_FIELD(v, member, ...) (v)(#member, member __VA_OPT__(, ) __VA_ARGS__)
#define MG_COPY_ONLY(v, member) (v).CopyOnly(#member, member)
#define MG_DUMPED(v, member, ...) (v).Dumped(#member, __VA_ARGS__)

// Vectors and colours dump as arrays: [x, y], [x, y, z], [r, g, b, a].
inline void to_json(nlohmann::json& j, const Vec2& v) { j = nlohmann::json::array({v.x, v.y}); }
inline void to_json(nlohmann::json& j, const Vec3& v) {
  j = nlohmann::json::array({v.x, v.y, v.z});
}
inline void to_json(nlohmann::json& j, const Color& c) {
  j = nlohmann::json::array({c.r, c.g, c.b, c.a});
}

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

  // A reference: the dump shows the name of the object it points at (null
  // when unset or gone); a list shows one name per entry.
  template <class T>
  void operator()(std::string_view name, Handle<T>& ref) {
    One(name, ref, [](const T& t) -> nlohmann::json { return OwnerOf(t).name; });
  }
  template <class T>
  void operator()(std::string_view name, std::vector<Handle<T>>& refs) {
    List(name, refs, true, [](const T& t) -> nlohmann::json { return OwnerOf(t).name; });
  }
  template <class T, size_t N>
  void operator()(std::string_view name, std::array<Handle<T>, N>& refs) {
    List(name, refs, true, [](const T& t) -> nlohmann::json { return OwnerOf(t).name; });
  }
  // A reference the dump shows as `show(target)` instead (a widget as its
  // text or sprite), null when unset. For a list, the live entries only.
  template <class T, class Show>
  void operator()(std::string_view name, Handle<T>& ref, Show show) {
    One(name, ref, show);
  }
  template <class T, class Show>
  void operator()(std::string_view name, std::vector<Handle<T>>& refs, Show show) {
    List(name, refs, false, show);
  }
  // A plain value, dumped as JSON.
  template <class T>
  void operator()(std::string_view name, const T& value) {
    if (wantsValues()) OnValue(name, nlohmann::json(value));
  }
  // A reference that copies must repoint but the dump does not show.
  template <class T>
  void CopyOnly(std::string_view name, Handle<T>& ref) {
    if (!wantsRefs()) return;
    HandleSlot<T> slot(ref);
    std::vector<RefSlot*> slots{&slot};
    OnRefs(name, slots, false);
  }
  template <class T>
  void CopyOnly(std::string_view name, std::vector<Handle<T>>& refs) {
    if (wantsRefs()) ListRefs(name, refs);
  }
  // A value only the dump shows, in the form it shows it.
  void Dumped(std::string_view name, nlohmann::json value) {
    if (wantsValues()) OnValue(name, std::move(value));
  }

 protected:
  // The dump wants values; remapping and reference checks want references.
  // Whatever is not wanted is not built.
  virtual bool wantsValues() const = 0;
  virtual bool wantsRefs() const = 0;
  virtual void OnValue(std::string_view name, nlohmann::json value) = 0;
  // `list` tells a list field (even an empty one) from a single reference.
  virtual void OnRefs(std::string_view name, std::vector<RefSlot*>& slots, bool list) = 0;

 private:
  template <class T>
  static const GameObject& OwnerOf(const T& t) {
    if constexpr (std::is_base_of_v<GameObject, T>)
      return t;
    else
      return t.gameObject();
  }

  template <class T>
  class HandleSlot final : public RefSlot {
   public:
    explicit HandleSlot(Handle<T>& h) : h_(h) {}
    GameObject* target() const override {
      T* t = h_.get();
      return t ? const_cast<GameObject*>(&OwnerOf(*t)) : nullptr;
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

  template <class T, class Show>
  void One(std::string_view name, Handle<T>& ref, const Show& show) {
    if (wantsValues()) {
      const T* t = ref.get();
      OnValue(name, t ? nlohmann::json(show(*t)) : nlohmann::json(nullptr));
    }
    if (wantsRefs()) {
      HandleSlot<T> slot(ref);
      std::vector<RefSlot*> slots{&slot};
      OnRefs(name, slots, false);
    }
  }

  // `keepGone`: gone entries dump as null; otherwise they are left out.
  template <class Range, class Show>
  void List(std::string_view name, Range& refs, bool keepGone, const Show& show) {
    using T = std::remove_reference_t<decltype(*refs.begin()->get())>;
    if (wantsValues()) {
      nlohmann::json out = nlohmann::json::array();
      for (const Handle<T>& h : refs) {
        if (const T* t = h.get())
          out.push_back(show(*t));
        else if (keepGone)
          out.push_back(nullptr);
      }
      OnValue(name, std::move(out));
    }
    if (wantsRefs()) ListRefs(name, refs);
  }
  template <class Range>
  void ListRefs(std::string_view name, Range& refs) {
    using T = std::remove_reference_t<decltype(*refs.begin()->get())>;
    std::vector<HandleSlot<T>> owned;
    owned.reserve(refs.size());
    for (auto& h : refs) owned.emplace_back(h);
    std::vector<RefSlot*> slots;
    slots.reserve(owned.size());
    for (auto& s : owned) slots.push_back(&s);
    OnRefs(name, slots, true);
  }
};

// The usual forms of a widget reference in the dump: what it shows.
inline constexpr auto AsText = [](const auto& widget) { return widget.text; };
inline constexpr auto AsSprite = [](const auto& widget) { return widget.sprite; };
// For a list of objects whose gone entries the dump leaves out.
inline constexpr auto AsName = [](const GameObject& o) { return o.name; };

// The scene dump's view of a component's fields.
class DumpVisitor final : public FieldVisitor {
 public:
  explicit DumpVisitor(nlohmann::json& out) : out_(out) {}

 protected:
  bool wantsValues() const override { return true; }
  bool wantsRefs() const override { return false; }
  void OnValue(std::string_view name, nlohmann::json value) override {
    out_[std::string(name)] = std::move(value);
  }
  void OnRefs(std::string_view, std::vector<RefSlot*>&, bool) override {}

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
  bool wantsRefs() const override { return true; }
  void OnValue(std::string_view, nlohmann::json) override {}
  void OnRefs(std::string_view name, std::vector<RefSlot*>& slots, bool list) override;

 private:
  const CloneMap& map_;
};

// Every reference field of a component (list entries as "name[i]"), for
// checks over all components.
struct RefField {
  std::string name;
  GameObject* target;
};
std::vector<RefField> ReferenceFields(Component& c);

}  // namespace mg
