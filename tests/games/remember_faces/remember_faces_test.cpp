/*
 * Runs the Remember Faces scene in the test process, in steps of 0.05 seconds, and checks both its
 * phases. The controller first presents one named face at a time, then lays all the cards out in a
 * grid and asks for one name. Tests of the answer skip the first phase with OpenQuestion and call
 * ButtonClick on a card, which ends the level as won or lost. The stored record is shared through
 * PlayerPrefs, so tests that check it set it before the level opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "games/remember_faces/FacesAndName.h"
#include "games/remember_faces/RememberFacesController.h"
#include "games/remember_faces/RememberFacesScene.h"
#include "platform/core/Log.h"
#include "platform/settings/PlayerPrefs.h"
#include "shell/GameConsts.h"
#include "support/SceneHarness.h"

namespace mg {
namespace {

constexpr const char* kKey = GameConsts::MEMORIZE_FACE_LV_MAX;
constexpr double kStep = 0.05;

// A level shows level + 3 faces for 1.5 seconds each, then half a second passes before the
// question: 6.5 seconds at level 1 and 35 at level 20.
double PresentingTime(int level) { return (level + 3) * 1.5 + 0.5; }

class RememberFacesTest : public ::testing::Test {
 protected:
  // Looked up on each call, so it finds the controller of the scene loaded last.
  RememberFacesController& c() { return h.Get<RememberFacesController>("RememberFacesController"); }
  std::vector<FacesAndName*> Cards() {
    std::vector<FacesAndName*> out;
    for (const auto& card : c().ListFace) out.push_back(card.get());
    return out;
  }
  // Opens the level and lets the whole presenting phase pass.
  void OpenQuestion(int level) {
    h.Open(level);
    // Runs 0.1 seconds past the expected moment, so rounding in the steps cannot leave the
    // question just ahead.
    h.Run(PresentingTime(level) + 0.1, kStep);
    ASSERT_TRUE(c().IsStartGame);
  }
  // Gives the first card whose name matches, or with `wanted` false the first whose name does not.
  // The result is null if there is none.
  FacesAndName* CardNamed(const std::string& name, bool wanted) {
    for (FacesAndName* card : Cards())
      if ((card->_string_name == name) == wanted) return card;
    return nullptr;
  }

  test::SceneHarness h{GameManager::GameState::REMEMBER_FACES};
};

TEST_F(RememberFacesTest, LevelSetsFaceCountAndQuestionGrid) {
  struct Case {
    int level, faces, columns;
    Vec2 cell, spacing;
  };
  // Faces are level + 3, and the grid changes at 9, 13 and 17 of them. The rows take the levels on
  // both sides of each change: 5 and 6, 9 and 10, 13 and 14.
  const Case cases[] = {
      {1, 4, 2, {100, 128}, {30, 30}},
      {5, 8, 2, {100, 128}, {30, 30}},
      {6, 9, 3, {90, 115}, {20, 20}},
      {9, 12, 3, {90, 115}, {20, 20}},
      {10, 13, 4, {85, 108}, {10, 10}},
      {13, 16, 4, {85, 108}, {10, 10}},
      {14, 17, 4, {80, 90}, {10, 10}},
      {20, 23, 4, {80, 90}, {10, 10}},
      // Next Level from level 20 is played as level 20.
      {21, 23, 4, {80, 90}, {10, 10}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.level);
    h.Open(k.level);
    EXPECT_EQ(c().NumberFaces, k.faces);
    EXPECT_FALSE(h.play().isTimeMode);
    EXPECT_FALSE(h.Object("Canvas/BarChallenger").activeSelf());
    EXPECT_FALSE(h.Object("Canvas/WhoIsName").activeSelf());
    EXPECT_FALSE(h.Object("Canvas/ImageFaces").activeSelf());
    // Level 21 is played as 20, so its waiting time must be worked out from 20 too.
    const double presenting = PresentingTime(std::min(k.level, 20));
    // Stops 0.2 seconds short, and the next run ends 0.1 past, so the start of the question is
    // pinned between them: 6.3 and 6.6 seconds at level 1.
    h.Run(presenting - 0.2, kStep);
    EXPECT_FALSE(c().IsStartGame);
    h.Run(0.3, kStep);
    ASSERT_TRUE(c().IsStartGame);
    const GridLayoutGroup& grid = h.Get<GridLayoutGroup>("Canvas/Holder");
    EXPECT_EQ(grid.constraintCount, k.columns);
    EXPECT_EQ(grid.cellSize, k.cell);
    EXPECT_EQ(grid.spacing, k.spacing);
    ASSERT_EQ(int(Cards().size()), k.faces);
    std::vector<std::string> names;
    for (FacesAndName* card : Cards()) {
      EXPECT_TRUE(card->gameObject().activeSelf());
      // Cards are enlarged to 2.5 while presented and must be back at their own size in the grid.
      EXPECT_EQ(card->gameObject().localScale, Vec3::One());
      EXPECT_FALSE(card->nameFaces->gameObject().activeSelf());
      names.push_back(card->_string_name);
    }
    // The name asked for has to belong to a card on the board, or the level could not be won.
    EXPECT_NE(std::find(names.begin(), names.end(), c().Name_Face), names.end());
    EXPECT_TRUE(h.Object("Canvas/WhoIsName").activeSelf());
    EXPECT_EQ(h.Get<Text>("Canvas/WhoIsName").text, "Who is " + c().Name_Face);
    EXPECT_TRUE(h.Object("Canvas/ImageFaces").activeSelf());
  }
}

// Level 20 reads up to index 23 of both lists.
TEST_F(RememberFacesTest, SceneHasTwentyFourDistinctFacesAndNames) {
  h.Open(1);
  const std::vector<std::string>& faces = c().Faces;
  const std::vector<std::string>& names = c().Name;
  EXPECT_GE(faces.size(), 24u);
  EXPECT_GE(names.size(), 24u);
  // A set drops repeats, so the sizes agree only when all entries differ.
  EXPECT_EQ(std::set<std::string>(faces.begin(), faces.end()).size(), faces.size());
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  for (const std::string& n : names) EXPECT_FALSE(n.empty());
  EXPECT_EQ(h.MissingSprites(faces), std::vector<std::string>{});
}

// Lists shorter than the face count + 1 would be read past their end.
TEST_F(RememberFacesTest, ShortListsAreReadFromTheirStartAgain) {
  // Load does not run a frame, which leaves room to swap the lists before the first card is made
  // from them.
  h.Load(5);
  c().Faces = {"face_1", "face_2"};
  c().Name = {"Emma", "Liam", "Olivia"};
  h.Run(PresentingTime(5) + 0.1, kStep);
  ASSERT_TRUE(c().IsStartGame);
  // Eight cards come from two pictures and three names, so both lists have to be gone through more
  // than once.
  ASSERT_EQ(Cards().size(), 8u);
  for (FacesAndName* card : Cards()) {
    EXPECT_TRUE(card->FacesImage->sprite == "face_1" || card->FacesImage->sprite == "face_2");
    EXPECT_TRUE(card->_string_name == "Emma" || card->_string_name == "Liam" ||
                card->_string_name == "Olivia");
  }
}

TEST_F(RememberFacesTest, PresentsOneNamedFaceAtATimeAndIgnoresTaps) {
  h.Open(2);
  h.Run(0.1, kStep);
  ASSERT_EQ(Cards().size(), 1u);
  FacesAndName& first = *Cards()[0];
  EXPECT_TRUE(first.gameObject().activeInHierarchy());
  EXPECT_TRUE(first.nameFaces->gameObject().activeInHierarchy());
  EXPECT_EQ(first.nameFaces->text, first._string_name);
  // After 0.1 seconds the card is still growing. At 1.1 it has reached its full 2.5.
  EXPECT_LT(first.gameObject().localScale.x, 1.f);
  h.Run(1.0, kStep);
  EXPECT_FLOAT_EQ(first.gameObject().localScale.x, 2.5f);
  // The right answer is not taken before the question.
  first.ButtonClick();
  EXPECT_EQ(h.TopPopup(), "");
  EXPECT_EQ(h.gm().Score, 0);
  // The total is now 1.6 seconds, just past the 1.5 the first face is given.
  h.Run(0.5, kStep);
  ASSERT_EQ(Cards().size(), 2u);
  EXPECT_FALSE(first.gameObject().activeSelf());
  EXPECT_TRUE(Cards()[1]->gameObject().activeInHierarchy());
}

// Picture and name indices each move on by 1 or 2 and fall back to 0 once
// past the face count (not the list length); the first is drawn from the list.
TEST_F(RememberFacesTest, IndicesStepByOneOrTwoAndWrapAtTheFaceCount) {
  // A value missing from the list gives the list's size, which the range check on the first index
  // then rejects.
  auto indexOf = [](const std::vector<std::string>& list, const std::string& v) {
    return int(std::find(list.begin(), list.end(), v) - list.begin());
  };
  bool sawHighStart = false;
  for (int level : {1, 7, 20}) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(::testing::Message() << "level " << level << ", seed " << seed);
      // Seeded before the level opens, so each combination deals the same cards on each run and a
      // failure can be repeated from its trace.
      Random::Seed(seed);
      OpenQuestion(level);
      const int n = c().NumberFaces;
      std::vector<int> faces, names;
      for (FacesAndName* card : Cards()) {
        faces.push_back(indexOf(c().Faces, card->FacesImage->sprite));
        names.push_back(indexOf(c().Name, card->_string_name));
      }
      for (const std::vector<int>* seq : {&faces, &names}) {
        const int size = seq == &faces ? int(c().Faces.size()) : int(c().Name.size());
        ASSERT_LT((*seq)[0], size);
        // The first index is drawn from the whole list, so at level 1, with four faces, it can be
        // well above 4. The next index then has to be 0.
        if ((*seq)[0] > n) sawHighStart = true;
        for (size_t i = 1; i < seq->size(); ++i) {
          const int prev = (*seq)[i - 1], next = (*seq)[i];
          // With four faces, 2 may go to 3 or 4. From 3, a step of one gives 4, while a step of
          // two would give 5 and so falls back to 0.
          const bool stepped = (next == prev + 1 || next == prev + 2) && next <= n;
          // A fall to 0 is accepted only where a step of two would pass the face count: from 3
          // with four faces, but not from 2.
          const bool wrapped = next == 0 && prev + 2 > n;
          EXPECT_TRUE(stepped || wrapped) << prev << " -> " << next;
        }
      }
    }
  }
  // Guards the test itself: without such a start among the seeds, the fall from a high first index
  // would go unchecked.
  EXPECT_TRUE(sawHighStart) << "no game started past the face count";
}

TEST_F(RememberFacesTest, TappingTheNamedFaceWinsWithAHundred) {
  PlayerPrefs::SetInt(kKey, 1);
  OpenQuestion(1);
  FacesAndName* right = CardNamed(c().Name_Face, true);
  ASSERT_NE(right, nullptr);
  // Captures around the click alone, so lines logged while the level was set up cannot satisfy the
  // check below.
  Log::StartCapture();
  right->ButtonClick();
  const std::string log = Log::Captured();
  Log::StopCapture();
  EXPECT_EQ(h.TopPopup(), "PopupComplete");
  EXPECT_EQ(h.gm().Score, 100);
  EXPECT_EQ(h.PopupScore("PopupComplete"), "100");
  EXPECT_TRUE(h.play().isGameEnded);
  EXPECT_EQ(PlayerPrefs::GetInt(kKey), 2);
  EXPECT_NE(log.find("Remember face ---------- righ correct"), std::string::npos);
}

TEST_F(RememberFacesTest, TappingAnotherFaceLosesWithZero) {
  PlayerPrefs::SetInt(kKey, 1);
  OpenQuestion(3);
  FacesAndName* wrong = CardNamed(c().Name_Face, false);
  ASSERT_NE(wrong, nullptr);
  wrong->ButtonClick();
  EXPECT_EQ(h.TopPopup(), "PopupFail");
  EXPECT_EQ(h.PopupScore("PopupFail"), "0");
  EXPECT_TRUE(h.play().isGameEnded);
  // The win adds to the record and the loss leaves it, here at 1 although level 3 was played.
  EXPECT_EQ(PlayerPrefs::GetInt(kKey), 1);
}

// The answer is judged by the card's name, not by which card the question was drawn from. Level 4
// has seven cards, so indices 1 and 5 both exist.
TEST_F(RememberFacesTest, AnyCardCarryingTheAskedNameIsRight) {
  for (int which : {0, 1}) {
    SCOPED_TRACE(which);
    OpenQuestion(4);
    std::vector<FacesAndName*> cards = Cards();
    // Two cards given the same name, whatever their pictures.
    cards[1]->_string_name = c().Name_Face;
    cards[5]->_string_name = c().Name_Face;
    (which == 0 ? cards[1] : cards[5])->ButtonClick();
    EXPECT_EQ(h.TopPopup(), "PopupComplete");
  }
}

TEST_F(RememberFacesTest, WinRaisesRecordWhenItIsAtMostOneBelowTheLevel) {
  struct Case {
    int stored, level, after;
  };
  // A record of at least level - 1 goes up by one, whatever the level: 3 becomes 4 after a win at
  // level 1. At level 2 a record of 1 is just enough, while 0 is too low and stays.
  const Case cases[] = {{1, 1, 2}, {3, 1, 4}, {1, 2, 2}, {4, 2, 5}, {0, 2, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "stored " << k.stored << ", level " << k.level);
    // The last case expects 0 after others have stored records, so no value may carry over from
    // one case to the next.
    PlayerPrefs::Install(nullptr);
    // A stored value of 0 stands for a key that was never written, which GetInt reads as 0.
    if (k.stored) PlayerPrefs::SetInt(kKey, k.stored);
    OpenQuestion(k.level);
    CardNamed(c().Name_Face, true)->ButtonClick();
    ASSERT_EQ(h.TopPopup(), "PopupComplete");
    EXPECT_EQ(PlayerPrefs::GetInt(kKey), k.after);
  }
}

TEST_F(RememberFacesTest, DumpNamesEveryFieldOfTheControllerAndTheCards) {
  OpenQuestion(1);
  nlohmann::json out;
  c().Dump(out);
  for (const char* field : {"Faces", "Name", "Name_Face", "WhoIsName", "FaceTemplate", "ImageFaces",
                            "ListFace", "Holder", "_GridLayout", "IsStartGame", "NumberFaces"})
    EXPECT_TRUE(out.contains(field)) << field;
  // The dump gives a text field as the text it shows, and a reference to an object or layout as
  // the name of its object. That is why _GridLayout reads "Holder".
  EXPECT_EQ(out["WhoIsName"], "Who is " + c().Name_Face);
  EXPECT_EQ(out["FaceTemplate"], "FaceCard");
  EXPECT_EQ(out["ImageFaces"], "ImageFaces");
  EXPECT_EQ(out["Holder"], "Holder");
  EXPECT_EQ(out["_GridLayout"], "Holder");

  FacesAndName& card = *Cards()[0];
  nlohmann::json cardOut;
  card.Dump(cardOut);
  EXPECT_EQ(cardOut["nameFaces"], card._string_name);
  // An image is dumped as the name of its sprite.
  EXPECT_EQ(cardOut["FacesImage"], card.FacesImage->sprite);
  EXPECT_EQ(cardOut["_string_name"], card._string_name);
}

}  // namespace
}  // namespace mg
