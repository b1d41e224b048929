/*
 * Plays Word Memory inside the test process, tick by tick, and checks the word stream, the
 * questions after it, the outcome and the saved record. A test opens a level, which already draws
 * the first word from the pool, ticks until both answer buttons show, then calls the challenge's
 * button handlers. The challenge itself tells whether the current word was shown, so a test can
 * choose to answer rightly or wrongly. Loops that depend on the record or the random seed set it
 * again for every case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "games/word_memory/WordMemoryChallenge.h"
#include "games/word_memory/WordMemoryScene.h"
#include "games/word_memory/WordPefabs.h"
#include "platform/core/Random.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/world/Camera.h"
#include "platform/world/WorldRenderer.h"
#include "shell/GameConsts.h"
#include "support/SceneHarness.h"

namespace mg {
namespace {

constexpr const char* kKey = GameConsts::WORD_MEMORY_LV_MAX;
// Canvas rows between the heading's card and the ad banner.
constexpr float kVisibleTop = 420;
constexpr float kVisibleBottom = 1167;

// GoogleTest builds a new fixture, and with it a new harness, for each test. Cases looped inside
// one test share that harness and start over through Open.
class WordMemoryTest : public ::testing::Test {
 protected:
  WordMemoryChallenge& c() { return h.Get<WordMemoryChallenge>("WordMemoryChallenge"); }
  bool Shown(const std::string& path) { return h.Object(path).activeInHierarchy(); }
  // Both buttons must show, so a false result proves only that at least one of them is hidden.
  bool Asking() { return Shown("Canvas/Button_Yes") && Shown("Canvas/Button_No"); }
  // Collects the words still alive at the moment of the call, skipping destroyed children that the
  // holder may still list. Call it again after ticking, because a word that ends its rise goes
  // away and its old pointer must not be followed.
  std::vector<WordPefabs*> Words() {
    std::vector<WordPefabs*> out;
    for (const auto& child : h.Object("Holder").children())
      if (!child->destroyed())
        if (auto* w = child->GetComponent<WordPefabs>()) out.push_back(w);
    return out;
  }
  // Loads the level; `pool` replaces the scene's word list before the stream starts.
  void Open(int level, const std::vector<std::string>* pool = nullptr) {
    h.Load(level);
    // The swap has to come between the load and the first tick: that tick already draws a word, so
    // a later swap would leave a word from the scene's own list in the stream.
    if (pool) c().ListWord = *pool;
    h.engine.Tick(test::kFrame);
  }
  // Runs until the first question and returns the seconds it took.
  double RunToQuestion() {
    // Starts at one frame because Open has already ticked once. The 60-second limit keeps a level
    // that never asks from hanging the run; the caller's own checks then fail.
    double t = test::kFrame;
    while (!Asking() && t < 60) {
      h.engine.Tick(test::kFrame);
      t += test::kFrame;
    }
    return t;
  }
  // Calls the handler instead of tapping, so a hidden or covered button would not stop the answer.
  // Where visibility matters, the tests check Asking as well.
  void Say(bool yes) {
    if (yes)
      c().YesButton();
    else
      c().NoButton();
  }

  test::SceneHarness h{GameManager::GameState::WORD_MEMORY_CHALLENGE};
};

// The expected numbers follow 2 × level + 2 words and a first question at level + 5 seconds. That
// time is half a second per word plus four seconds: level 15 shows 32 words and asks at 32 × 0.5 +
// 4 = 20. Level 21 is played as 20, hence 42 words and 25 seconds.
TEST_F(WordMemoryTest, TheLevelSetsHowManyWordsRiseAndWhenTheFirstQuestionComes) {
  struct Case {
    int level, played, words;
    double asksAt;
  };
  // Next Level past the last level: the play controller caps at 20, and the
  // pool still leaves a word over.
  const Case cases[] = {{1, 1, 4, 6}, {2, 2, 6, 7}, {15, 15, 32, 20}, {16, 16, 34, 21},
                        {21, 20, 42, 25}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.level);
    Open(k.level);
    // Open's tick has already moved one word out of the list, so adding one gives the full size of
    // the pool.
    const size_t pool = c().ListWord.size() + 1;
    EXPECT_EQ(h.gm().Level, k.played);
    EXPECT_FALSE(h.play().isTimeMode);
    EXPECT_FALSE(Shown("Canvas/BarChallenger"));
    EXPECT_FALSE(Shown("Canvas/Text_1"));
    EXPECT_FALSE(Shown("Canvas/Text_2"));
    EXPECT_FALSE(Shown("Canvas/Question_Text"));
    EXPECT_FALSE(Asking());
    const double at = RunToQuestion();
    EXPECT_NEAR(at, k.asksAt, 0.1);
    EXPECT_EQ(c().turn(), 1);
    EXPECT_TRUE(Shown("Canvas/Text_1"));
    EXPECT_TRUE(Shown("Canvas/Text_2"));
    EXPECT_TRUE(Shown("Canvas/Question_Text"));
    // Every word shown was taken out of the pool, each once.
    const std::vector<std::string>& shown = c().wordQuest();
    EXPECT_EQ(int(shown.size()), k.words);
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), shown.size());
    EXPECT_EQ(c().ListWord.size() + shown.size(), pool);
    for (const std::string& w : shown)
      EXPECT_EQ(std::count(c().ListWord.begin(), c().ListWord.end(), w), 0) << w;
    // The question waits until the last word has left the holder, so none is still readable while
    // the player answers.
    EXPECT_TRUE(Words().empty());
    EXPECT_EQ(h.gm().TimeRemain, 0);
  }
}

// Follows the first word along a timeline: it rests for 0.5 s, rises for 3.5 s and is gone just
// after 4 s, while a new word appears every half second. Level 2 is used because its six words
// keep the stream going past the first word's end.
TEST_F(WordMemoryTest, EachWordStartsInItsRowWaitsHalfASecondThenRisesTwentyUnitsAndGoes) {
  Open(2);
  std::vector<WordPefabs*> now = Words();
  ASSERT_EQ(now.size(), 1u);
  WordPefabs& first = *now[0];
  EXPECT_EQ(first.gameObject().position(), WordMemoryChallenge::StartPlace(0));
  EXPECT_EQ(first.gameObject().localScale, WordMemoryChallenge::kWordScale);
  EXPECT_FALSE(first.TextWord->text.empty());
  // At 0.45 s the word is still inside its half-second rest, so its height has not changed.
  h.Run(0.45);
  EXPECT_FLOAT_EQ(first.gameObject().position().y, -8);
  ASSERT_EQ(Words().size(), 1u);
  h.Run(0.1);
  ASSERT_EQ(Words().size(), 2u);
  EXPECT_EQ(Words()[1]->gameObject().position(), WordMemoryChallenge::StartPlace(1));
  // Linear: halfway up after half the rise, in the holder's units.
  const float startY = first.gameObject().localPosition.y;
  // The clock stands at 0.55 s. Half the rise ends at 0.5 + 1.75 = 2.25 s, which leaves 1.7 s to
  // run.
  h.Run(1.75 - 0.55 + 0.5);
  EXPECT_NEAR(first.gameObject().localPosition.y, startY + 10, 0.5);
  h.Run(1.74);
  EXPECT_NEAR(first.gameObject().localPosition.y, startY + 20, 0.5);
  // This crosses the 4 s mark. All six words had appeared by 2.5 s, so losing the first leaves
  // five. From here on its reference is good only for comparing addresses.
  h.Run(0.06);
  EXPECT_EQ(Words().size(), 5u);
  EXPECT_NE(Words()[0], &first);
  // Rows go down 3 units at a time.
  EXPECT_EQ(WordMemoryChallenge::StartPlace(4), (Vec3{-3.5f, -14, 0}));
  // Words 4 and 5 share the third row, at -8 - 2 × 3 = -14, and differ only in their column.
  EXPECT_EQ(WordMemoryChallenge::StartPlace(5), (Vec3{-1.5f, -14, 0}));
}

// Adds up, frame by frame, how long each word's position lies well inside the visible area. Times
// are keyed by text, which works because a stream never repeats a word; a word that never came
// into view would be absent and make the count fall short.
TEST_F(WordMemoryTest, EveryWordPassesThroughTheVisiblePartOfTheScreen) {
  for (int level : {1, 8, 15}) {
    SCOPED_TRACE(level);
    Open(level);
    std::map<std::string, double> seenFor;
    while (!Asking() && h.engine.time() < 60) {
      for (WordPefabs* w : Words()) {
        Vec2 at = CameraView::Main().WorldToScreenPoint(w->gameObject().position());
        // Canvas y grows downwards, so the top bound is the smaller number. The margins keep a
        // word from counting while it is partly under the heading or the banner.
        if (at.y > kVisibleTop + 40 && at.y < kVisibleBottom - 40 && at.x > 100 && at.x < 620)
          seenFor[w->TextWord->text] += test::kFrame;
      }
      h.engine.Tick(test::kFrame);
    }
    EXPECT_EQ(int(seenFor.size()), WordMemoryChallenge::WordCount(level));
    for (const auto& [word, seconds] : seenFor) EXPECT_GT(seconds, 1.2) << word;
  }
}

TEST_F(WordMemoryTest, TwoRightAnswersWinAndOneWrongAnswerLoses) {
  struct Case {
    const char* what;
    bool firstRight, secondRight;
    const char* popup;
  };
  // After a wrong first answer the game is over, so the second flag of that case is not used.
  const Case cases[] = {{"both right", true, true, "PopupComplete"},
                        {"first wrong", false, true, "PopupFail"},
                        {"second wrong", true, false, "PopupFail"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A winning case raises the stored record, so each case puts it back to 1 first.
    PlayerPrefs::SetInt(kKey, 1);
    // A score left over from the game played before.
    h.gm().Score = 70;
    Open(1);
    RunToQuestion();
    // Comparing the wish with the truth picks the button: to be right about a word that was not
    // shown, true == false gives No; to be wrong about it, false == false gives Yes.
    Say(k.firstRight == c().isTrue());
    if (k.firstRight) {
      EXPECT_EQ(h.TopPopup(), "");
      // The buttons go for the pause; the captions and the old word stay.
      EXPECT_FALSE(Asking());
      EXPECT_TRUE(Shown("Canvas/Text_1"));
      EXPECT_TRUE(Shown("Canvas/Question_Text"));
      // The next question comes after a short pause, and 0.25 s is enough to pass it.
      h.Run(0.25);
      ASSERT_TRUE(Asking());
      EXPECT_EQ(c().turn(), 2);
      Say(k.secondRight == c().isTrue());
    }
    EXPECT_EQ(h.TopPopup(), k.popup);
    EXPECT_TRUE(h.play().isGameEnded);
    const bool won = std::string(k.popup) == "PopupComplete";
    EXPECT_EQ(PlayerPrefs::GetInt(kKey), won ? 2 : 1);
    // The game keeps no score: a win shows the popup's 100, a loss 0, never
    // the last game's score.
    EXPECT_EQ(h.PopupScore(k.popup), won ? "100" : "0");
    // A wrong answer leaves the buttons where they are, under the popup.
    if (!won) {
      EXPECT_TRUE(Asking());
    }
  }
}

TEST_F(WordMemoryTest, EachButtonIsRightOnlyForItsKindOfWord) {
  struct Case {
    bool wasShown, yes, right;
  };
  const Case cases[] = {{true, true, true}, {true, false, false}, {false, false, true},
                        {false, true, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "shown " << k.wasShown << ", Yes " << k.yes);
    // A level whose first question is of the kind wanted.
    for (uint64_t seed = 1; seed < 50; ++seed) {
      // The seed must be set before Open, since the tick inside it already draws a word. Each seed
      // replays the whole level until its first question is of the wanted kind; if none of the 49
      // gives one, the assertion after the loop stops the test.
      Random::Seed(seed);
      Open(1);
      RunToQuestion();
      if (c().isTrue() == k.wasShown) break;
    }
    ASSERT_EQ(c().isTrue(), k.wasShown);
    Say(k.yes);
    EXPECT_EQ(h.TopPopup(), k.right ? "" : "PopupFail");
  }
}

// Redraws the question 400 times without answering, so no popup or second turn interferes. The
// word must be in exactly one of the two lists, and which one has to agree with isTrue.
TEST_F(WordMemoryTest, AQuestionAsksAboutAShownWordOrOneLeftInThePool) {
  Open(3);
  RunToQuestion();
  const std::vector<std::string>& shown = c().wordQuest();
  int asked[2] = {0, 0};
  for (int i = 0; i < 400; ++i) {
    c().TextQuestProcess();
    const std::string q = h.Get<Text>("Canvas/Question_Text").text;
    const bool inStream = std::count(shown.begin(), shown.end(), q) == 1;
    const bool inPool = std::count(c().ListWord.begin(), c().ListWord.end(), q) == 1;
    EXPECT_EQ(inStream, c().isTrue()) << q;
    EXPECT_EQ(inPool, !c().isTrue()) << q;
    ++asked[c().isTrue() ? 1 : 0];
  }
  // An even draw over 400 questions has a standard deviation of 10, so the tolerance of 50 allows
  // for five of them.
  EXPECT_NEAR(asked[1], 200, 50);
}

// Level 1 shows four of the five words, so every question about a word not shown has just one
// candidate.
TEST_F(WordMemoryTest, APoolOfOneWordMoreThanShownStillFindsAWordNotShown) {
  std::vector<std::string> pool = {"one", "two", "three", "four", "five"};
  Open(1, &pool);
  RunToQuestion();
  ASSERT_EQ(c().ListWord.size(), 1u);
  const std::string left = c().ListWord[0];
  for (int i = 0; i < 50; ++i) {
    c().TextQuestProcess();
    if (!c().isTrue()) {
      EXPECT_EQ(h.Get<Text>("Canvas/Question_Text").text, left);
    }
  }
}

// Level 1 wants four words, but one must stay behind for the questions about words not shown, so
// only two of the three rise. The question then comes at 2 × 0.5 + 4 = 5 s.
TEST_F(WordMemoryTest, APoolTooSmallForTheLevelShowsWhatItCanAndStillAsks) {
  std::vector<std::string> pool = {"one", "two", "three"};
  Open(1, &pool);
  EXPECT_NEAR(RunToQuestion(), 5, 0.1);
  EXPECT_EQ(c().wordQuest().size(), 2u);
  EXPECT_EQ(c().ListWord.size(), 1u);
  EXPECT_EQ(h.TopPopup(), "");
}

TEST_F(WordMemoryTest, EveryWinRaisesTheRecordByOne) {
  struct Case {
    int level, record, after;
  };
  // The middle case plays level 2 with a record of 6 and expects 7: the record goes up from its
  // stored value, not from the level played.
  for (const Case& k : {Case{1, 1, 2}, Case{2, 6, 7}, Case{15, 15, 16}}) {
    SCOPED_TRACE(k.level);
    PlayerPrefs::SetInt(kKey, k.record);
    Open(k.level);
    RunToQuestion();
    Say(c().isTrue());
    h.Run(0.25);
    Say(c().isTrue());
    ASSERT_EQ(h.TopPopup(), "PopupComplete");
    EXPECT_EQ(PlayerPrefs::GetInt(kKey), k.after);
  }
}

TEST_F(WordMemoryTest, ThePoolHoldsEnoughDistinctShortCommonWords) {
  Open(1);
  std::vector<std::string> pool = c().ListWord;
  // The word drawn by Open's tick is put back so that the whole pool is counted. 43 is the 42
  // words of level 20 plus the one that must stay unshown.
  pool.insert(pool.end(), c().wordQuest().begin(), c().wordQuest().end());
  // Level 20, the highest the play controller lets through, shows 42.
  EXPECT_GE(pool.size(), 43u);
  EXPECT_EQ(std::set<std::string>(pool.begin(), pool.end()).size(), pool.size());
  for (const std::string& w : pool) {
    EXPECT_LE(w.size(), 6u) << w;
    EXPECT_TRUE(std::all_of(w.begin(), w.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; }))
        << w;
  }
  EXPECT_EQ(h.Get<Button>("Canvas/Button_Yes").onClickName, "YesButton");
  EXPECT_EQ(h.Get<Button>("Canvas/Button_No").onClickName, "NoButton");
  EXPECT_EQ(h.MissingSprites({"white_round"}), std::vector<std::string>{});
}

}  // namespace
}  // namespace mg
