/*
 * Goes through a component's declared fields for their references alone, either to repoint them
 * after a template copy or to list them with their targets. Both visitors refuse values, so no
 * JSON is built on the way.
 */
#include "platform/core/Fields.h"

namespace mg {
namespace {

class RefCollector final : public FieldVisitor {
 public:
  explicit RefCollector(std::vector<RefField>& out) : out_(out) {}

 protected:
  bool wantsValues() const override { return false; }
  bool wantsRefs() const override { return true; }
  void OnValue(std::string_view, nlohmann::json) override {}
  void OnRefs(std::string_view name, std::vector<RefSlot*>& slots, bool list) override {
    for (size_t i = 0; i < slots.size(); ++i) {
      std::string label(name);
      // A list "Items" of two gives "Items[0]" and "Items[1]"; an empty list adds nothing.
      if (list) label += "[" + std::to_string(i) + "]";
      out_.push_back({label, slots[i]->target()});
    }
  }

 private:
  std::vector<RefField>& out_;
};

}  // namespace

void RemapVisitor::OnRefs(std::string_view, std::vector<RefSlot*>& slots, bool) {
  for (RefSlot* s : slots) {
    GameObject* t = s->target();
    // Unset or gone references stay untouched.
    if (!t) continue;
    auto it = map_.find(t);
    if (it != map_.end()) s->retarget(*it->second);
  }
}

std::vector<RefField> ReferenceFields(Component& c) {
  std::vector<RefField> out;
  RefCollector collect(out);
  c.Fields(collect);
  return out;
}

}  // namespace mg
