/*
 * Drives whole engine frames and compares what reaches a recording output with what was asked for.
 * Effects asked for through the static Sounds::Play are held until the engine's next Tick, which
 * passes them on without repeats and drops a tap when another effect was asked for with it. The
 * output must be set on the engine's Sounds system before that Tick, or the effects are only
 * counted. The last test goes the whole way from a pointer press through a button to the sound.
 */
#include "platform/core/Sounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Ui.h"
#include "support/Frame.h"

namespace mg {
namespace {

// Writes down what would be heard, in order.
class HeardLog : public SoundOutput {
 public:
  void Play(SoundEffect e) override { heard.push_back(SoundEffectName(e)); }
  std::vector<std::string> heard;
};

using Effects = std::vector<SoundEffect>;
using Names = std::vector<std::string>;

TEST(Sounds, EachFrameSoundsItsEffectsOnceAndATapGivesWayToAnyOther) {
  using E = SoundEffect;
  // The asked effects all fall between two ticks and so into one frame. Wrong, Tap, Fail is heard
  // as "wrong", "fail": the tap goes, the others keep their order.
  struct Case {
    const char* name;
    Effects asked;
    Names heard;
  };
  const Case cases[] = {
      {"nothing asked", {}, {}},
      {"a tap", {E::Tap}, {"tap"}},
      {"a tap that is also a right answer", {E::Tap, E::Right}, {"right"}},
      {"a tap that ends the level", {E::Wrong, E::Tap, E::Fail}, {"wrong", "fail"}},
      {"the same effect twice", {E::Tick, E::Tick}, {"tick"}},
      {"taps only", {E::Tap, E::Tap}, {"tap"}},
  };
  for (const Case& c : cases) {
    Engine e;
    HeardLog out;
    e.System<Sounds>().SetOutput(&out);
    e.Tick(test::kFrame);
    for (E asked : c.asked) Sounds::Play(asked);
    // Asking alone must play nothing, since a later effect in the same frame may still replace a
    // tap.
    EXPECT_TRUE(out.heard.empty()) << c.name << ": heard before the frame ended";
    e.Tick(test::kFrame);
    EXPECT_EQ(out.heard, c.heard) << c.name;
    // A further frame with nothing asked shows that the held effects were cleared once played.
    e.Tick(test::kFrame);
    EXPECT_EQ(out.heard, c.heard) << c.name << ": heard again in the next frame";
  }
}

TEST(Sounds, SwitchedOffNothingPlaysNorCountsAndAskingDoesNotCarryOver) {
  Engine e;
  HeardLog out;
  Sounds& sounds = e.System<Sounds>();
  sounds.SetOutput(&out);
  sounds.SetEnabled(false);
  Sounds::Play(SoundEffect::Win);
  e.Tick(test::kFrame);
  EXPECT_TRUE(out.heard.empty());
  EXPECT_EQ(sounds.playedCount(SoundEffect::Win), 0u);
  sounds.SetEnabled(true);
  // Switching on again must not bring back the Win asked for while off; it is dropped at that
  // time, not kept for later.
  e.Tick(test::kFrame);
  EXPECT_TRUE(out.heard.empty()) << "an effect asked for while off played later";
  Sounds::Play(SoundEffect::Win);
  e.Tick(test::kFrame);
  EXPECT_EQ(out.heard, Names{"win"});
  EXPECT_EQ(sounds.playedCount(SoundEffect::Win), 1u);
}

TEST(Sounds, CountsWithoutAnOutputAndPlaysWhilePaused) {
  Engine e;
  Sounds& sounds = e.System<Sounds>();
  // The pause is held before the effect is asked for, so the count of 1 shows that effects are
  // handled in paused frames too.
  e.SetPauseHold(PauseHold::FocusLost, true);
  e.Tick(test::kFrame);
  Sounds::Play(SoundEffect::Tap);
  e.Tick(test::kFrame);
  EXPECT_EQ(sounds.playedCount(SoundEffect::Tap), 1u);
}

TEST(Sounds, AButtonClickTapsAndItsAnswerReplacesTheTap) {
  Engine e;
  HeardLog out;
  e.System<Sounds>().SetOutput(&out);
  e.RegisterScene("Board", [](Scene& s) {
    GameObject& canvas = ui::MakeCanvas(s);
    ui::MakeButton(canvas, "Plain", "", "", {0, 0}, {200, 100}).SetOnClick("Plain", [] {});
    // The click's own tap and the Right asked for by this handler fall in the same frame, so only
    // "right" is heard.
    ui::MakeButton(canvas, "Answer", "", "", {0, 300}, {200, 100}).SetOnClick("Answer", [] {
      Sounds::Play(SoundEffect::Right);
    });
  });
  e.LoadSceneNow("Board");
  e.Tick(test::kFrame);
  // Press and release each get a frame, as the click is complete only after the release has been
  // handled.
  auto click = [&e](Vec2 at) {
    InputOf(e).PointerDown(at);
    e.Tick(test::kFrame);
    InputOf(e).PointerUp(at);
    e.Tick(test::kFrame);
  };
  click({360, 640});
  EXPECT_EQ(out.heard, Names{"tap"});
  // The second button is placed 300 below the canvas centre, at 640 + 300 = 940.
  click({360, 940});
  EXPECT_EQ(out.heard, (Names{"tap", "right"}));
  // A press that misses every button is no tap.
  click({40, 40});
  EXPECT_EQ(out.heard, (Names{"tap", "right"}));
}

}  // namespace
}  // namespace mg
