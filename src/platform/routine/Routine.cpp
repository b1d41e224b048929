/*
 * Keeps started coroutines in one list and resumes those whose wait is over, once a frame. A
 * co_await goes through await_transform, which writes the kind of wait and its data into the
 * promise; Ready reads them back in later passes and Step resumes the coroutine. Start and
 * StartChild take the coroutine frame over from the Routine, so from then on the list owns it.
 * Stopping only drops the owner pointer; the sweep at the end of OnGameFrame then destroys the
 * frame.
 */
#include "platform/routine/Routine.h"

#include <algorithm>
#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace mg {
namespace {
// Absorbs rounding in the summed times: with resumeAt 3.5, a frame at 3.4999995 already counts.
constexpr double kEpsilon = 1e-6;
}

// Rethrows the exception in flight to sort it by type. It goes no further: the coroutine then
// reaches its final suspend and counts as done, so an awaiting parent carries on as after a normal
// end.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("routine ended by an unknown exception");
  }
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = WaitKind::Seconds;
  resumeAt = Engine::Current().time() + double(w.seconds);
  return {this};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFrame) {
  wait = WaitKind::Frame;
  frame = Engine::Current().frameCount();
  return {this};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitUntil w) {
  wait = WaitKind::Condition;
  condition = std::move(w.condition);
  return {this};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine sub) {
  wait = WaitKind::Child;
  child = system ? system->StartChild(std::move(sub), owner, id) : nullptr;
  return {this};
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

// A routine that was never started frees its suspended frame here; after Release the handle is
// null and the list does it.
Routine::~Routine() {
  if (handle_) handle_.destroy();
}

RoutineSystem::~RoutineSystem() { OnEngineEnd(); }

void RoutineSystem::OnEngineEnd() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
  entries_.clear();
}

bool RoutineSystem::Step(Routine::handle_type h) {
  auto& p = h.promise();
  // Cleared before resuming, since the next co_await sets it during resume().
  p.wait = Routine::WaitKind::None;
  h.resume();
  if (h.done()) {
    p.state->done = true;
    return false;
  }
  return true;
}

RoutineId RoutineSystem::Start(GameObject& owner, Routine routine) {
  auto h = routine.Release();
  if (!h) return {};
  auto& p = h.promise();
  p.owner = owner.lifetime();
  p.system = this;
  uint64_t id = nextId_++;
  p.id = id;
  // Push before running: the routine may start others while it runs.
  entries_.push_back({id, h, &owner});
  // Finished without waiting. The entry is looked up by id, as the run may have added entries and
  // moved the others.
  if (!Step(h)) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](auto& e) { return e.id == id; });
    if (it != entries_.end()) {
      it->handle.destroy();
      entries_.erase(it);
    }
  }
  return {id};
}

std::shared_ptr<Routine::State> RoutineSystem::StartChild(Routine child,
                                                          const std::shared_ptr<Lifetime>& owner,
                                                          uint64_t parentId) {
  auto h = child.Release();
  if (!h) {
    auto s = std::make_shared<Routine::State>();
    s->done = true;
    return s;
  }
  auto& p = h.promise();
  p.owner = owner;
  p.system = this;
  auto state = p.state;
  uint64_t id = nextId_++;
  p.id = id;
  // The child belongs to its parent's object, so that StopAll reaches it.
  const GameObject* ownerObject = nullptr;
  for (auto& e : entries_)
    if (e.id == parentId) ownerObject = e.ownerObject;
  entries_.push_back({id, h, ownerObject, parentId});
  // The child runs up to its first wait right away, like any started routine;
  // the entry is cleaned up by the next Tick when it is already done.
  Step(h);
  return state;
}

bool RoutineSystem::Ready(const Routine::promise_type& p, double now, uint64_t frame) const {
  switch (p.wait) {
    case Routine::WaitKind::None: return true;
    case Routine::WaitKind::Seconds: return now + kEpsilon >= p.resumeAt;
    // Strictly greater, so a routine that starts waiting in frame 7 stays put if the same pass
    // reaches its entry again, and resumes in frame 8.
    case Routine::WaitKind::Frame: return frame > p.frame;
    case Routine::WaitKind::Condition: return !p.condition || p.condition();
    case Routine::WaitKind::Child: return !p.child || p.child->done;
  }
  return true;
}

void RoutineSystem::OnGameFrame(double now, uint64_t frame) {
  now_ = now;
  frame_ = frame;
  // By index, because a resumed routine may append entries and reallocate the list. A child stands
  // behind its parent, so when it ends in the pass of frame 10 the parent, already passed, goes on
  // in frame 11.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Routine::handle_type h = entries_[i].handle;
    if (!h) continue;
    auto& p = h.promise();
    if (h.done() || !p.owner || !p.owner->alive) {
      p.state->done = true;
      continue;
    }
    if (!Ready(p, now, frame)) continue;
    Step(h);
  }
  std::erase_if(entries_, [](Entry& e) {
    if (!e.handle) return true;
    auto& p = e.handle.promise();
    if (e.handle.done() || !p.owner || !p.owner->alive) {
      p.state->done = true;
      e.handle.destroy();
      return true;
    }
    return false;
  });
}

// Nothing is destroyed here, so a routine may stop itself while it runs; it then still continues
// up to its next wait.
void RoutineSystem::Stop(RoutineId id) {
  if (id.value == 0) return;
  // Children come after their parents in the list, so one pass reaches them all.
  std::vector<uint64_t> stopped{id.value};
  for (auto& e : entries_) {
    bool hit = std::find(stopped.begin(), stopped.end(), e.id) != stopped.end() ||
               (e.parent && std::find(stopped.begin(), stopped.end(), e.parent) != stopped.end());
    if (!hit) continue;
    if (e.id != id.value) stopped.push_back(e.id);
    if (e.handle) e.handle.promise().owner.reset();
  }
}

void RoutineSystem::StopAll(const GameObject& owner) {
  for (auto& e : entries_)
    if (e.ownerObject == &owner && e.handle) e.handle.promise().owner.reset();
}

// The routine is filed under the component's game object, so StopAllRoutines on that object
// reaches it.
RoutineId StartRoutine(Component& owner, Routine routine) {
  return Engine::Current().System<RoutineSystem>().Start(owner.gameObject(), std::move(routine));
}
RoutineId StartRoutine(GameObject& owner, Routine routine) {
  return Engine::Current().System<RoutineSystem>().Start(owner, std::move(routine));
}
void StopRoutine(RoutineId id) { Engine::Current().System<RoutineSystem>().Stop(id); }
void StopAllRoutines(GameObject& owner) {
  Engine::Current().System<RoutineSystem>().StopAll(owner);
}

}  // namespace mg

