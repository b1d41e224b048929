/*
 * Turns the state of the engine into JSON and finds objects by name for the script driver. Objects
 * form a flat list in which each entry gives its parent's id, so the tree can be rebuilt from it.
 * The dump and the name search share one function for canvas bounds, so an object dumped with a
 * null rect cannot be found by name either.
 */
#include "platform/automation/SceneDump.h"

#include <cmath>

#include "platform/core/Sounds.h"
#include "platform/ui/Ui.h"
#include "platform/world/World.h"

namespace mg::automation {
namespace {

// Keeps the dump short and stable: 4 decimals are plenty for pixels and seconds.
double Round(double v) { return std::round(v * 10000.0) / 10000.0; }

nlohmann::json Vec(Vec3 v) { return nlohmann::json::array({Round(v.x), Round(v.y), Round(v.z)}); }

nlohmann::json ObjectJson(const GameObject& o) {
  nlohmann::json j;
  j["id"] = o.id();
  j["parent"] = o.parent() ? nlohmann::json(o.parent()->id()) : nlohmann::json(nullptr);
  j["name"] = o.name;
  j["path"] = o.Path();
  j["scene"] = o.scene() ? o.scene()->name() : "";
  j["active"] = o.activeSelf();
  j["visible"] = o.activeInHierarchy();
  if (auto r = ObjectCanvasRect(o))
    j["rect"] = {Round(r->x), Round(r->y), Round(r->w), Round(r->h)};
  else
    j["rect"] = nullptr;
  // Transform is entered first and is not one of the components, so a component class of that name
  // would get a numbered key.
  nlohmann::json comps = nlohmann::json::object();
  comps["Transform"] = {{"localPosition", Vec(o.localPosition)},
                        {"position", Vec(o.position())},
                        {"localScale", Vec(o.localScale)},
                        {"rotation", Round(o.rotation())}};
  for (auto& c : o.components()) {
    nlohmann::json state = nlohmann::json::object();
    c->Dump(state);
    // Written only when false, so a missing "enabled" normally means the component is on. Coming
    // after Dump, it replaces a value the component wrote under that key.
    if (!c->enabled) state["enabled"] = false;
    // Three components of class Foo become "Foo", "Foo#2" and "Foo#3", in the order in which the
    // object holds them.
    std::string key(c->typeName());
    // Two components of one class on one object: number the later ones.
    for (int n = 2; comps.contains(key); ++n) key = std::string(c->typeName()) + "#" + std::to_string(n);
    comps[key] = std::move(state);
  }
  j["components"] = std::move(comps);
  return j;
}

}  // namespace

std::optional<Rect> ObjectCanvasRect(const GameObject& obj) {
  // Being under a canvas decides which side measures the object; there is no second try with the
  // other one.
  if (ui::CanvasOf(obj)) return ui::CanvasRect(obj);
  return world::CanvasRect(obj);
}

nlohmann::json DumpScene(const Engine& engine) {
  nlohmann::json out;
  out["scene"] = engine.activeScene() ? engine.activeScene()->name() : "";
  out["frame"] = engine.frameCount();
  out["time"] = Round(engine.time());
  out["platform_time"] = Round(engine.platformTime());
  out["paused"] = engine.playPaused();
  nlohmann::json holds = nlohmann::json::array();
  for (auto [hold, name] : {std::pair{PauseHold::FocusLost, "focus_lost"},
                            std::pair{PauseHold::WindowAway, "window_away"},
                            std::pair{PauseHold::FullscreenAd, "fullscreen_ad"}})
    if (engine.pauseHeld(hold)) holds.push_back(name);
  out["paused_by"] = std::move(holds);
  const Sounds* sounds = engine.FindSystem<Sounds>();
  nlohmann::json played = nlohmann::json::object();
  // Without a Sounds system each effect is still listed, with a count of 0, so readers can rely on
  // the keys.
  for (size_t i = 0; i < kSoundEffectCount; ++i)
    played[SoundEffectName(SoundEffect(i))] = sounds ? sounds->playedCount(SoundEffect(i)) : 0;
  out["sound"] = {{"on", sounds ? sounds->enabled() : true}, {"played", std::move(played)}};
  nlohmann::json objects = nlohmann::json::array();
  engine.ForEachObject([&](GameObject& o) { objects.push_back(ObjectJson(o)); });
  out["objects"] = std::move(objects);
  return out;
}

GameObject* FindVisible(const Engine& engine, const std::string& name) {
  GameObject* found = nullptr;
  // The walk has no early exit, so later objects are passed over once one is found. A match that
  // is inactive or has no bounds does not end the search, and a later object of the same name can
  // still win. Nothing here checks that the bounds lie within the canvas.
  engine.ForEachObject([&](GameObject& o) {
    if (found || o.name != name || !o.activeInHierarchy()) return;
    if (ObjectCanvasRect(o)) found = &o;
  });
  return found;
}

}  // namespace mg::automation
