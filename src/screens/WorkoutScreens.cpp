#include "screens/WorkoutScreens.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "games/GameCatalogue.h"
#include "games/SkillAreas.h"
#include "platform/core/Calendar.h"
#include "platform/core/Fields.h"
#include "platform/input/Input.h"
#include "shell/Theme.h"
#include "shell/UiStyle.h"
#include "workout/DailyWorkout.h"

namespace mg {
namespace {

using workout::Today;

Image& Picture(GameObject& parent, const std::string& name, const std::string& sprite, Vec2 at,
               Vec2 size, Color tint = Color::White()) {
  Image& img = ui::MakeImage(parent, name, sprite, at, size, tint);
  img.raycastTarget = false;
  return img;
}

Text& Label(GameObject& parent, const std::string& name, const std::string& text, Vec2 at,
            Vec2 size, float fontSize, Color color, bool bold = false,
            TextAlign align = TextAlign::MiddleCenter) {
  Text& t = ui::MakeText(parent, name, text, at, size, fontSize, color);
  t.bold = bold;
  t.alignment = align;
  t.wrap = false;
  t.bestFit = true;
  return t;
}

std::string Weekday(int day) {
  static constexpr const char* kNames[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                           "Friday", "Saturday", "Sunday"};
  return kNames[calendar::Weekday(day)];
}

std::string LongDate(int day) {
  static constexpr const char* kMonths[] = {"January", "February", "March",     "April",
                                            "May",     "June",     "July",      "August",
                                            "September", "October", "November", "December"};
  calendar::Ymd v = calendar::Split(day);
  return Weekday(day) + ", " + std::to_string(v.day) + " " + kMonths[v.month - 1];
}

std::string StreakWords(int n) { return std::to_string(n) + (n == 1 ? " day" : " days"); }

// --- Layout of the workout screen (canvas pixels from the centre). ---
constexpr float kEntryTop = -286;
constexpr float kEntryStep = 186;
constexpr Vec2 kEntrySize{640, 164};

void MakeEntry(GameObject& canvas, WorkoutSceneController& c, int index) {
  const std::string name = "WorkoutGame_" + std::to_string(index + 1);
  GameObject& card = Picture(canvas, name, "panel", {0, kEntryTop + index * kEntryStep}, kEntrySize)
                         .gameObject();
  WorkoutEntry& e = card.AddComponent<WorkoutEntry>();
  Label(card, "Number", std::to_string(index + 1), {-284, -6}, {40, 40}, 28, theme::kTextMuted,
        true);
  e.Icon = Handle<Image>(&Picture(card, "Icon", "", {-196, -6}, {112, 112}));
  e.Name = Handle<Text>(&Label(card, "Name", "", {36, -30}, {300, 46}, 36, theme::kTextDark, true,
                               TextAlign::MiddleLeft));
  e.Area = Handle<Text>(&Label(card, "Area", "", {36, 22}, {300, 36}, 26, theme::kTextMuted,
                               false, TextAlign::MiddleLeft));
  e.Tick = Handle<GameObject>(&Picture(card, "Tick", "icon_clear", {240, -6}, {84, 84}).gameObject());
  e.Open = Handle<GameObject>(
      &Picture(card, "Open", "ring_round", {240, -6}, {70, 70}, theme::kPanelBorder).gameObject());
  c.Entries.emplace_back(&e);
}

// --- Layout of the progress screen. ---
constexpr float kCalendarY = -212;
constexpr Vec2 kCalendarSize{660, 372};
constexpr float kChartY = 150;
constexpr Vec2 kChartSize{660, 250};
constexpr float kChartHeight = 132;
constexpr float kAreasY = 402;
constexpr Vec2 kAreasSize{660, 226};
constexpr float kAreaBarWidth = 300;

struct DayLook {
  const char* state;
  Color face;
  Color number;
};
constexpr DayLook kDayLooks[] = {
    {"counted", theme::kSuccess, theme::kTextLight},
    {"partial", theme::kGold, theme::kTextOnYellow},
    {"missed", theme::kBarTrack, theme::kTextMuted},
    {"future", theme::kPanelSoft, theme::kLocked},
};

const DayLook& LookOf(const std::string& state) {
  for (const DayLook& l : kDayLooks)
    if (state == l.state) return l;
  return kDayLooks[3];
}

}  // namespace

// --- The home card. ---

void WorkoutCard::Start() {
  if (Text* t = Status.get()) t->text = workout::StatusLine(workout::ShowToday());
}

void WorkoutCard::OpenWorkout() { SceneManager::LoadScene("WorkoutScene"); }

void WorkoutCard::Fields(FieldVisitor& v) { MG_FIELD(v, Status); }

void AddWorkoutCard(GameObject& canvas) {
  Button& b = ui::MakeButton(canvas, "WorkoutCard", "panel", "", {159, -476}, {372, 84});
  GameObject& card = b.gameObject();
  WorkoutCard& wc = card.AddComponent<WorkoutCard>();
  b.SetOnClick("OpenWorkout", [&wc] { wc.OpenWorkout(); });
  Picture(card, "Icon", "icon_star", {-146, -5}, {52, 52});
  Label(card, "Title", "Today's workout", {40, -20}, {272, 32}, 26, theme::kTextTitle, true,
        TextAlign::MiddleLeft);
  wc.Status = Handle<Text>(&Label(card, "Status", "0 of 3 done", {40, 12}, {272, 28}, 21,
                                  theme::kTextMuted, false, TextAlign::MiddleLeft));

  // The way to the progress screen, top left, level with the sound switch; a
  // small bar chart drawn on a round face.
  Button& progress = ui::MakeButton(canvas, "ProgressButton", "circle", "", {-294, -582}, {84, 84});
  progress.gameObject().GetComponent<Image>()->color = theme::kButtonBlue;
  progress.SetOnClick("OpenProgress", [] { Progress::OpenFrom("HomeScene"); });
  const float heights[] = {16, 28, 40};
  for (int i = 0; i < 3; ++i)
    Picture(progress.gameObject(), "Bar_" + std::to_string(i + 1), "white_round",
            {-14.f + float(i) * 14.f, 16 - heights[i] / 2}, {10, heights[i]});
}

// --- The workout screen. ---

void WorkoutEntry::Fields(FieldVisitor& v) {
  MG_FIELD(v, game);
  MG_FIELD(v, area);
  MG_FIELD(v, done);
  MG_COPY_ONLY(v, Icon);
  MG_COPY_ONLY(v, Name);
  MG_COPY_ONLY(v, Area);
  MG_COPY_ONLY(v, Tick);
  MG_COPY_ONLY(v, Open);
}

void WorkoutSceneController::Start() {
  const Today t = workout::ShowToday();
  if (Text* d = DateLine.get()) d->text = LongDate(t.day);
  if (Text* s = Status.get()) s->text = workout::StatusLine(t);
  next_ = -1;
  for (size_t i = 0; i < Entries.size() && i < t.games.size(); ++i) {
    WorkoutEntry* e = Entries[i].get();
    if (!e) continue;
    const GameInfo& info = FindGame(t.games[i].game);
    e->game = info.name;
    e->area = std::string(SkillAreaName(t.games[i].area));
    e->done = t.games[i].done;
    if (Image* icon = e->Icon.get()) icon->sprite = info.icon;
    if (Text* n = e->Name.get()) n->text = info.title;
    if (Text* a = e->Area.get()) a->text = e->area;
    if (GameObject* tick = e->Tick.get()) tick->SetActive(e->done);
    if (GameObject* open = e->Open.get()) open->SetActive(!e->done);
    if (!e->done && next_ < 0) {
      next_ = int(i);
      nextGame_ = info.state;
    }
  }
  const bool finished = next_ < 0;
  if (GameObject* b = StartButton.get()) b->SetActive(!finished);
  if (Text* l = StartLabel.get(); l && !finished)
    l->text = std::string("Play ") + FindGame(t.games[size_t(next_)].game).title;
  if (GameObject* f = Finished.get()) f->SetActive(finished);
  if (Text* f = FinishedText.get())
    f->text = t.streak == 1 ? "Your streak starts today. See you tomorrow!"
                            : StreakWords(t.streak) + " in a row. See you tomorrow!";
}

void WorkoutSceneController::StartWorkout() {
  if (next_ >= 0) workout::OpenWorkoutGame(Engine::Current(), nextGame_);
}

void WorkoutSceneController::OpenProgress() { Progress::OpenFrom("WorkoutScene"); }

void WorkoutSceneController::Update() {
  if (Input::GetKeyUp(KeyCode::Escape)) SceneManager::LoadScene("HomeScene");
}

void WorkoutSceneController::Fields(FieldVisitor& v) {
  MG_FIELD(v, Entries);
  MG_FIELD(v, DateLine);
  MG_FIELD(v, Status);
  MG_FIELD(v, StartButton);
  MG_FIELD(v, StartLabel);
  MG_FIELD(v, Finished);
  MG_FIELD(v, FinishedText);
}

void BuildWorkoutScene(Scene& scene) {
  GameObject& canvas = ui::MakeCanvas(scene, "Canvas");
  style::Background(canvas, "bg_home");
  GameObject& obj = scene.CreateObject("WorkoutSceneController");
  WorkoutSceneController& c = obj.AddComponent<WorkoutSceneController>();

  style::Title(canvas, "Title", "Today's workout", {0, -566}, {500, 80}, 54);
  c.DateLine = Handle<Text>(&Label(canvas, "Date", "", {0, -506}, {560, 40}, 28, theme::kTextMuted));
  GameObject& pill = Picture(canvas, "StatusPanel", "white_round", {0, -436}, {560, 66}).gameObject();
  c.Status = Handle<Text>(&Label(pill, "Status", "", {0, 0}, {520, 46}, 30, theme::kTextTitle, true));
  for (int i = 0; i < 3; ++i) MakeEntry(canvas, c, i);

  Button& start = style::LabelButton(canvas, "WorkoutStart", "button_green", "Play", {0, 290},
                                     {560, 112}, "glyph_next", 38);
  start.SetOnClick("StartWorkout", [&c] { c.StartWorkout(); });
  c.StartButton = Handle<GameObject>(&start.gameObject());
  c.StartLabel = Handle<Text>(start.gameObject().Find("Text")->GetComponent<Text>());

  GameObject& done = Picture(canvas, "WorkoutDone", "white_round", {0, 290}, {600, 124}).gameObject();
  Picture(done, "Icon", "icon_trophy", {-240, 0}, {76, 76});
  Label(done, "Title", "Workout complete!", {40, -24}, {460, 46}, 36, theme::kSuccessText, true);
  c.FinishedText = Handle<Text>(&Label(done, "Streak", "", {40, 24}, {460, 36}, 26,
                                       theme::kTextDark));
  done.SetActive(false);
  c.Finished = Handle<GameObject>(&done);

  style::LabelButton(canvas, "ProgressButton", "button_blue", "Your progress", {0, 432}, {420, 96},
                     "icon_star", 34)
      .SetOnClick("OpenProgress", [&c] { c.OpenProgress(); });
  style::BackArrow(canvas);
}

// --- The progress screen. ---

void Progress::OpenFrom(const std::string& scene) {
  returnScene = scene;
  SceneManager::LoadScene("ProgressScene");
}

void Progress::Start() {
  const workout::ProgressView p = workout::ShowProgress();
  const int today = workout::WorkoutDay();
  streak = p.streak;
  bestStreak = p.bestStreak;
  days.assign(p.days.begin(), p.days.end());
  areas.assign(p.areas.begin(), p.areas.end());
  if (Text* t = StreakText.get()) t->text = StreakWords(streak);
  if (Text* t = BestText.get()) t->text = StreakWords(bestStreak);

  for (size_t i = 0; i < WeekdayNames.size(); ++i)
    if (Text* t = WeekdayNames[i].get()) t->text = Weekday(p.firstDay + int(i)).substr(0, 3);
  for (size_t i = 0; i < DayCells.size() && i < days.size(); ++i) {
    const DayLook& look = LookOf(days[i]);
    const int day = p.firstDay + int(i);
    if (Image* cell = DayCells[i].get()) {
      cell->color = look.face;
      if (day == today)
        if (GameObject* ring = TodayRing.get()) {
          ring->localPosition = cell->gameObject().localPosition;
          ring->SetActive(true);
        }
    }
    if (i < DayNumbers.size())
      if (Text* n = DayNumbers[i].get()) {
        n->text = std::to_string(calendar::Split(day).day);
        n->color = look.number;
      }
  }

  const int top = std::max(4, *std::max_element(p.won.begin(), p.won.end()));
  for (size_t i = 0; i < WonBars.size() && i < p.won.size(); ++i)
    if (GameObject* bar = WonBars[i].get()) {
      const float h = p.won[i] ? std::max(8.f, kChartHeight * float(p.won[i]) / float(top)) : 6.f;
      bar->size.y = h;
      bar->localPosition.y = kChartHeight / 2 - h / 2 + 20;
      if (Image* img = bar->GetComponent<Image>())
        img->color = p.won[i] ? theme::kButtonBlue : theme::kBarTrack;
    }
  if (Text* t = ChartFirst.get()) t->text = calendar::ShortDate(today - int(p.won.size()) + 1);
  if (Text* t = ChartTop.get())
    t->text = "Best day: " + std::to_string(*std::max_element(p.won.begin(), p.won.end()));

  for (size_t a = 0; a < AreaFills.size() && a < areas.size(); ++a) {
    if (Image* f = AreaFills[a].get()) f->fillAmount = areas[a];
    if (a < AreaShares.size())
      if (Text* t = AreaShares[a].get()) t->text = std::to_string(int(areas[a] * 100 + 0.5f)) + "%";
  }
}

void Progress::Update() {
  if (Input::GetKeyUp(KeyCode::Escape)) SceneManager::LoadScene(returnScene);
}

void Progress::Fields(FieldVisitor& v) {
  MG_FIELD(v, streak);
  MG_FIELD(v, bestStreak);
  MG_FIELD(v, days);
  MG_COPY_ONLY(v, StreakText);
  MG_COPY_ONLY(v, BestText);
  MG_COPY_ONLY(v, DayCells);
  MG_COPY_ONLY(v, DayNumbers);
  MG_COPY_ONLY(v, WeekdayNames);
  MG_COPY_ONLY(v, TodayRing);
  MG_COPY_ONLY(v, WonBars);
  MG_COPY_ONLY(v, ChartFirst);
  MG_COPY_ONLY(v, ChartTop);
  MG_COPY_ONLY(v, AreaFills);
  MG_COPY_ONLY(v, AreaShares);
  nlohmann::json shares = nlohmann::json::object();
  for (size_t a = 0; a < areas.size() && a < kSkillAreas.size(); ++a)
    shares[std::string(SkillAreaName(kSkillAreas[a]))] = areas[a];
  MG_DUMPED(v, areas, shares);
}

void BuildProgressScene(Scene& scene) {
  GameObject& canvas = ui::MakeCanvas(scene, "Canvas");
  style::Background(canvas, "bg_home");
  GameObject& obj = scene.CreateObject("Progress");
  Progress& p = obj.AddComponent<Progress>();
  style::Title(canvas, "Title", "Your progress", {0, -566}, {500, 80}, 54);

  // The two streaks.
  auto streakPill = [&](const std::string& name, float x, const std::string& caption) {
    GameObject& pill = Picture(canvas, name, "white_round", {x, -468}, {316, 92}).gameObject();
    Label(pill, "Caption", caption, {0, -22}, {280, 30}, 22, theme::kTextMuted);
    return &Label(pill, "Value", "", {0, 14}, {280, 44}, 36, theme::kTextTitle, true);
  };
  p.StreakText = Handle<Text>(streakPill("StreakPanel", -166, "Current streak"));
  p.BestText = Handle<Text>(streakPill("BestPanel", 166, "Best streak"));

  // The last five weeks, Monday to Sunday.
  GameObject& cal = Picture(canvas, "Calendar", "panel", {0, kCalendarY}, kCalendarSize).gameObject();
  Label(cal, "Caption", "Last five weeks", {-170, -152}, {280, 34}, 26, theme::kTextDark, true,
        TextAlign::MiddleLeft);
  float legendX = 20;
  for (const char* state : {"counted", "partial", "missed"}) {
    const DayLook& look = LookOf(state);
    Picture(cal, std::string("Legend_") + state, "white_round", {legendX, -152}, {22, 22}, look.face);
    const char* words = look.state == std::string("counted")   ? "done"
                        : look.state == std::string("partial") ? "partly"
                                                               : "missed";
    Label(cal, std::string("LegendText_") + state, words, {legendX + 46, -152}, {64, 28}, 20,
          theme::kTextMuted, false, TextAlign::MiddleLeft);
    legendX += 100;
  }
  for (int c = 0; c < 7; ++c)
    p.WeekdayNames.emplace_back(&Label(cal, "Weekday_" + std::to_string(c), "",
                                       {-270.f + c * 90.f, -112}, {80, 28}, 20, theme::kTextMuted,
                                       true));
  for (int i = 0; i < 35; ++i) {
    const Vec2 at{-270.f + float(i % 7) * 90.f, -74.f + float(i / 7) * 54.f};
    Image& cell = Picture(cal, "Day_" + std::to_string(i + 1), "white_round", at, {80, 46});
    p.DayCells.emplace_back(&cell);
    p.DayNumbers.emplace_back(&Label(cell.gameObject(), "Number", "", {0, 0}, {70, 34}, 22,
                                     theme::kTextMuted, true));
  }
  GameObject& ring = Picture(cal, "Today", "ring_round", {0, 0}, {90, 56}, theme::kTextTitle)
                         .gameObject();
  ring.SetActive(false);
  p.TodayRing = Handle<GameObject>(&ring);

  // Levels won per day.
  GameObject& chart = Picture(canvas, "Chart", "panel", {0, kChartY}, kChartSize).gameObject();
  Label(chart, "Caption", "Levels won, last 30 days", {-110, -96}, {400, 34}, 26, theme::kTextDark,
        true, TextAlign::MiddleLeft);
  p.ChartTop = Handle<Text>(&Label(chart, "Top", "", {210, -96}, {200, 30}, 22, theme::kTextMuted,
                                   false, TextAlign::MiddleRight));
  Picture(chart, "Baseline", "", {0, kChartHeight / 2 + 21}, {604, 2}, theme::kPanelBorder);
  for (int i = 0; i < 30; ++i)
    p.WonBars.emplace_back(&Picture(chart, "Won_" + std::to_string(i + 1), "white_round",
                                    {-290.f + float(i) * 20.f, kChartHeight / 2 + 17}, {14, 6},
                                    theme::kBarTrack)
                                .gameObject());
  p.ChartFirst = Handle<Text>(&Label(chart, "First", "", {-220, 106}, {160, 28}, 20,
                                     theme::kTextMuted, false, TextAlign::MiddleLeft));
  Label(chart, "Last", "Today", {220, 106}, {160, 28}, 20, theme::kTextMuted, false,
        TextAlign::MiddleRight);

  // Each area's share of its levels won.
  GameObject& box = Picture(canvas, "Areas", "panel", {0, kAreasY}, kAreasSize).gameObject();
  Label(box, "Caption", "Levels won by area", {-110, -90}, {400, 34}, 26, theme::kTextDark, true,
        TextAlign::MiddleLeft);
  for (size_t a = 0; a < kSkillAreas.size(); ++a) {
    const float y = -52.f + float(a) * 32.f;
    const std::string name(SkillAreaName(kSkillAreas[a]));
    Label(box, "Area_" + std::to_string(a + 1), name, {-210, y}, {200, 30}, 22, theme::kTextDark,
          false, TextAlign::MiddleLeft);
    GameObject& frame =
        Picture(box, "Bar_" + std::to_string(a + 1), "trophy_bar_frame", {60, y}, {kAreaBarWidth, 16})
            .gameObject();
    Image& fill = Picture(frame, "Fill", "trophy_bar_fill", {0, 0}, {kAreaBarWidth - 6, 10});
    fill.type = ImageType::Filled;
    fill.fillAmount = 0;
    p.AreaFills.emplace_back(&fill);
    p.AreaShares.emplace_back(&Label(box, "Share_" + std::to_string(a + 1), "0%", {268, y},
                                     {80, 30}, 22, theme::kTextTitle, true, TextAlign::MiddleRight));
  }
  style::BackArrow(canvas);
}

}  // namespace mg
