#include "workout/DailyWorkout.h"

#include <algorithm>

#include "games/GameCatalogue.h"
#include "platform/core/Calendar.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/settings/PlayerPrefs.h"
#include "shell/LevelEnd.h"
#include "workout/DailyHistory.h"
#include "workout/WorkoutPlan.h"

namespace mg::workout {
namespace {

using GS = GameManager::GameState;

// The game a dump name stands for, or NONE.
GS GameNamed(const std::string& name) {
  for (const GameInfo& g : AllGames())
    if (GameStateName(g.state) == name) return g.state;
  return GS::NONE;
}

// No streak is longer than the calendar's days; a larger stored value was written by hand.
constexpr int kLongestStreak = 3'000'000;

Streak LoadStreak() {
  Streak s;
  s.length = std::clamp(PlayerPrefs::GetInt(kStreakKey, 0), 0, kLongestStreak);
  s.best = std::clamp(PlayerPrefs::GetInt(kBestStreakKey, 0), 0, kLongestStreak);
  if (PlayerPrefs::HasKey(kStreakDayKey))
    s.lastCounted = calendar::ParseDate(PlayerPrefs::GetString(kStreakDayKey, ""));
  return s;
}

void SaveStreak(const Streak& s) {
  PlayerPrefs::SetInt(kStreakKey, s.length);
  PlayerPrefs::SetInt(kBestStreakKey, s.best);
  if (s.lastCounted) PlayerPrefs::SetString(kStreakDayKey, calendar::FormatDate(*s.lastCounted));
}

int DayFor(const DailyHistory& h) {
  int day = calendar::Today();
  if (std::optional<int> newest = h.Newest()) day = std::max(day, *newest);
  if (std::optional<int> counted = LoadStreak().lastCounted) day = std::max(day, *counted);
  return day;
}

// A stored workout is kept while it names three games of three areas.
bool Usable(const std::vector<std::string>& games) {
  if (games.size() != 3) return false;
  std::vector<SkillArea> areas;
  for (const std::string& g : games) {
    SkillArea a = FindGame(GameNamed(g)).area;
    if (a == SkillArea::None || std::count(areas.begin(), areas.end(), a)) return false;
    areas.push_back(a);
  }
  return true;
}

// Restores the run's own random sequence once the seeded level's scene is left,
// so that levels started elsewhere stay random.
class WorkoutSeeder : public EngineSystem {
 public:
  static constexpr SystemSlot kSlot = SystemSlot::Workout;
  void Arm(std::string scene, uint64_t seed) {
    if (!armed_) resume_ = Random::Generator()();
    // Mapped the same by every build, so browser and desktop players share the boards.
    Random::SeedPortable(seed);
    Scene* from = Engine::Current().activeScene();
    from_ = from ? from->name() : std::string();
    scene_ = std::move(scene);
    seen_ = nullptr;
    armed_ = true;
  }
  void OnFrameEnd() override {
    if (!armed_) return;
    Scene* now = Engine::Current().activeScene();
    if (!seen_) {
      const std::string name = now ? now->name() : std::string();
      if (name == scene_) seen_ = now;
      // Another load took the place of the game's (the back key in the same frame).
      if (name == scene_ || name == from_) return;
    } else if (now == seen_) {
      return;
    }
    Random::Seed(resume_);
    armed_ = false;
  }

 private:
  bool armed_ = false;
  uint64_t resume_ = 0;
  std::string from_;
  std::string scene_;
  Scene* seen_ = nullptr;
};

}  // namespace

std::vector<Candidate> TableCandidates() {
  std::vector<Candidate> out;
  for (const GameInfo& g : AllGames())
    if (g.scene && g.area != SkillArea::None) out.push_back({g.name, g.area});
  return out;
}

int WorkoutDay() { return DayFor(DailyHistory::Load()); }

Today ShowToday() {
  DailyHistory history = DailyHistory::Load();
  Today t;
  t.day = DayFor(history);
  DayRecord& rec = history.Day(t.day);
  if (!Usable(rec.workout)) {
    if (!rec.workout.empty())
      Log::Error("workout: the stored workout of " + calendar::FormatDate(t.day) +
                 " is not three games of three areas; a new one is chosen");
    rec.workout = ChooseWorkout(TableCandidates(), history, t.day);
    history.Save();
    std::string names;
    for (const std::string& g : rec.workout) names += (names.empty() ? "" : ", ") + g;
    Log::Info("workout: " + calendar::FormatDate(t.day) + ": " + names);
  }
  for (const std::string& g : rec.workout) {
    GS state = GameNamed(g);
    t.games.push_back({state, FindGame(state).area, rec.Ended(g)});
  }
  t.done = rec.DoneCount();
  Streak s = StreakOn(LoadStreak(), t.day, rec.Counted());
  SaveStreak(s);
  t.streak = s.length;
  t.bestStreak = s.best;
  return t;
}

std::string StatusLine(const Today& t) {
  std::string line = std::to_string(t.done) + " of " + std::to_string(t.games.size()) + " done";
  if (t.streak >= 1) line += " \u00b7 " + std::to_string(t.streak) + "-day streak";
  return line;
}

void RecordLevelEnd(GS game, bool won) {
  if (game == GS::NONE)
    if (Scene* s = Engine::Current().activeScene())
      if (const GameInfo* g = FindGameByScene(s->name())) game = g->state;
  if (game == GS::NONE) return;
  DailyHistory history = DailyHistory::Load();
  const int day = DayFor(history);
  DayRecord& rec = history.Day(day);
  const std::string name(GameStateName(game));
  if (!rec.Ended(name)) rec.ended.push_back(name);
  if (won) ++rec.won;
  history.Save();
  const Streak before = LoadStreak();
  const Streak after = StreakOn(before, day, rec.Counted());
  SaveStreak(after);
  if (after.lastCounted != before.lastCounted)
    Log::Info("workout: " + calendar::FormatDate(day) + " done; streak " +
              std::to_string(after.length));
}

void InstallDailyWorkout() {
  SetLevelEndListener([](const LevelEnd& e) { RecordLevelEnd(e.game, e.won); });
}

uint64_t WorkoutSeed(int day, GS game, int level) {
  // FNV-1a: stable on every platform and build.
  const std::string key =
      calendar::FormatDate(day) + "/" + std::string(GameStateName(game)) + "/" + std::to_string(level);
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : key) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

bool OpenWorkoutGame(Engine& engine, GS game) {
  const GameInfo& info = FindGame(game);
  GameManager* gm = GameManager::Instance.get();
  if (!gm || !info.scene || !info.recordKey) return false;
  // What the level select does on a first visit: the record starts at 1.
  int record = PlayerPrefs::GetInt(info.recordKey, 0);
  if (record == 0) {
    PlayerPrefs::SetInt(info.recordKey, 1);
    PlayerPrefs::Save();
    record = 1;
  }
  const int highest = std::max(1, record);
  gm->gamestate = game;
  gm->LevelUnlock = highest;
  // A game whose levels are all cleared plays its last one.
  gm->Level = std::min(highest, info.levels);
  engine.System<WorkoutSeeder>().Arm(info.scene, WorkoutSeed(WorkoutDay(), game, gm->Level));
  engine.LoadScene(info.scene);
  return true;
}

ProgressView ShowProgress() {
  const Today t = ShowToday();
  const DailyHistory history = DailyHistory::Load();
  ProgressView v;
  v.streak = t.streak;
  v.bestStreak = t.bestStreak;
  v.firstDay = t.day - calendar::Weekday(t.day) - 28;
  for (size_t i = 0; i < v.days.size(); ++i) {
    const int d = v.firstDay + int(i);
    const DayRecord* rec = history.Find(d);
    if (rec && rec->Counted()) {
      v.days[i] = "counted";
    } else if (rec && !rec->ended.empty()) {
      v.days[i] = "partial";
    } else {
      // Today is still open until it ends.
      v.days[i] = d >= t.day ? "future" : "missed";
    }
  }
  for (size_t i = 0; i < v.won.size(); ++i)
    if (const DayRecord* rec = history.Find(t.day - int(v.won.size() - 1 - i))) v.won[i] = rec->won;
  for (size_t a = 0; a < kSkillAreas.size(); ++a) {
    long cleared = 0, levels = 0;
    for (const GameInfo& g : AllGames()) {
      if (!g.scene || !g.recordKey || g.area != kSkillAreas[a]) continue;
      cleared += std::clamp(PlayerPrefs::GetInt(g.recordKey, 0) - 1, 0, g.levels);
      levels += g.levels;
    }
    v.areas[a] = levels ? float(cleared) / float(levels) : 0.f;
  }
  return v;
}

}  // namespace mg::workout
