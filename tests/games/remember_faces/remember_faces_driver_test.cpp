// Remember Faces played through the automation driver, from the home screen:
// the script watches the faces and names as they are presented, then taps the
// face asked for (or another one).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/GameDriver.h"

namespace mg {
namespace {

using test::GameDriver;

constexpr const char* kKey = "memorize_face_lv_max";

// What one card showed while it was presented. The id tells a new card from the one already noted.
struct Presented {
  long id;
  std::string face, name;
};

// Visible face cards in reading order (rows top to bottom, then left to right).
std::vector<const nlohmann::json*> CardsOnScreen(const nlohmann::json& dump) {
  // The pointers lead into the dump passed in, which must outlive them.
  std::vector<const nlohmann::json*> cards = test::AllVisible(dump, "FaceCard");
  auto top = [](const nlohmann::json* c) { return c->at("rect")[1].get<float>(); };
  auto left = [](const nlohmann::json* c) { return c->at("rect")[0].get<float>(); };
  std::stable_sort(cards.begin(), cards.end(),
                   [&](const nlohmann::json* a, const nlohmann::json* b) {
                     // Tops within one unit count as the same row: cards at 100 and 100.4 are
                     // ordered by their left edges.
                     if (top(a) + 1 < top(b)) return true;
                     if (top(b) + 1 < top(a)) return false;
                     return left(a) < left(b);
                   });
  return cards;
}

// Plays level 1 and taps the asked face (`rightly`) or the first other one.
nlohmann::json PlayLevelOne(GameDriver& game, bool rightly) {
  game.OpenLevel("Button_Game_4", 1);
  std::vector<Presented> seen;
  nlohmann::json dump = game.Dump();
  EXPECT_EQ(dump["scene"], "4-RememberFaces");
  // Sixty polls of 0.25 seconds allow 15 seconds, well over the 6.5 that level 1 takes to present
  // its four faces.
  for (int tries = 0; tries < 60 && !test::IsVisible(dump, "WhoIsName"); ++tries) {
    for (const auto* card : test::AllVisible(dump, "FaceCard")) {
      const nlohmann::json* label = test::ChildOf(dump, *card, "Name");
      // A card's name shows only while it is presented, so cards without a visible one are passed
      // over.
      if (!label || label->at("visible") != true) continue;
      const long id = card->at("id").get<long>();
      // A face stays up for about six polls. As one is shown at a time, comparing with the last
      // noted id is enough to drop the repeats.
      if (!seen.empty() && seen.back().id == id) continue;
      seen.push_back({id, test::SpriteOf(test::ChildOf(dump, *card, "Face")), test::TextOf(label)});
    }
    game.Send("wait 0.25");
    dump = game.Dump();
  }
  EXPECT_EQ(seen.size(), 4u) << "faces presented at level 1";
  const std::string question = test::TextOf(test::FindVisible(dump, "WhoIsName"));
  // With position 0, rfind matches only at the very start. The seven characters of the prefix are
  // then cut off to leave the name.
  EXPECT_EQ(question.rfind("Who is ", 0), 0u) << question;
  const std::string asked = question.substr(7);

  std::vector<const nlohmann::json*> cards = CardsOnScreen(dump);
  // The loop below uses one index for both lists, so unequal sizes end the helper here. ASSERT_
  // cannot be used in a function that returns a value.
  if (cards.size() != seen.size()) {
    ADD_FAILURE() << cards.size() << " cards in the grid";
    return dump;
  }
  // The grid keeps the order of presentation, so each card is found by place.
  for (size_t i = 0; i < cards.size(); ++i) {
    EXPECT_EQ(test::SpriteOf(test::ChildOf(dump, *cards[i], "Face")), seen[i].face) << i;
    EXPECT_FALSE(test::ChildOf(dump, *cards[i], "Name")->at("visible").get<bool>());
  }
  size_t pick = seen.size();
  // The size of the list stands for no pick yet, and the loop stops at the first card that fits.
  for (size_t i = 0; i < seen.size() && pick == seen.size(); ++i)
    if ((seen[i].name == asked) == rightly) pick = i;
  if (pick == seen.size()) {
    ADD_FAILURE() << "no card to tap for '" << asked << "'";
    return dump;
  }
  game.Send(test::TapCentre(*cards[pick]));
  return game.Dump();
}

TEST(RememberFacesDriver, TappingTheAskedFaceWinsAHundredAndRaisesTheRecord) {
  GameDriver game(21);
  nlohmann::json dump = PlayLevelOne(game, true);
  ASSERT_TRUE(test::IsVisible(dump, "PopupComplete")) << game.Errors();
  EXPECT_EQ(test::TextOf(test::FindPath(dump, "PopupCanvas/PopupComplete/Panel/Score_Win")), "100");
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 2);
  EXPECT_EQ(game.Quit(), 0);
}

TEST(RememberFacesDriver, TappingAnotherFaceLosesAndKeepsTheRecord) {
  GameDriver game(22);
  nlohmann::json dump = PlayLevelOne(game, false);
  ASSERT_TRUE(test::IsVisible(dump, "PopupFail")) << game.Errors();
  EXPECT_FALSE(test::IsVisible(dump, "PopupComplete"));
  EXPECT_EQ(test::TextOf(test::FindPath(dump, "PopupCanvas/PopupFail/Panel/Score")), "0");
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 1);
  EXPECT_EQ(game.Quit(), 0);
}

TEST(RememberFacesDriver, TapsWhileFacesArePresentedDoNothing) {
  GameDriver game(23);
  game.OpenLevel("Button_Game_4", 1);
  game.Send("wait 0.5");
  // Counted from the start of presenting, the taps fall at 0.5, 1.9, 3.3 and 4.7 seconds, one in
  // each face's 1.5 seconds. The last wait ends at 6.1, before the question.
  for (int i = 0; i < 4; ++i) {
    game.Send("tap FaceCard");
    game.Send("wait 1.4");
  }
  nlohmann::json dump = game.Dump();
  EXPECT_FALSE(test::IsVisible(dump, "PopupComplete"));
  EXPECT_FALSE(test::IsVisible(dump, "PopupFail"));
  // Brings the total to 7.1 seconds, past the 6.5 of presenting, so the question must now be up.
  game.Send("wait 1");
  EXPECT_TRUE(test::IsVisible(game.Dump(), "WhoIsName"));
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace mg
