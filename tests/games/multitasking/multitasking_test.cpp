#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "games/multitasking/MultiTasking.h"
#include "games/multitasking/MultitaskingScene.h"
#include "platform/core/Random.h"
#include "platform/settings/PlayerPrefs.h"
#include "shell/GameConsts.h"
#include "shell/GameMessageManager.h"
#include "support/SceneHarness.h"

namespace mg {
namespace {

constexpr const char* kKey = GameConsts::MULTITASKING_LV_MAX;

// The back key loads HomeScene, so a scene of that name must be registered; it can be empty, as
// only its name is checked.
void RegisterExits(Engine& e) { e.RegisterScene("HomeScene", [](Scene&) {}); }

// The true result of a sum as the half shows it ("12 + 7").
int Evaluate(const std::string& sum) {
  // Extraction skips the blanks: "5 - 9" gives a = 5, op = '-' and b = 9, so the result is -4.
  std::istringstream in(sum);
  int a = 0, b = 0;
  char op = 0;
  in >> a >> op >> b;
  switch (op) {
    case '+':
      return a + b;
    case '-':
      return a - b;
    case '*':
      return a * b;
    default:
      return a / b;
  }
}

class MultitaskingTest : public ::testing::Test {
 protected:
  MultiTasking& c() { return h.Get<MultiTasking>("MultiTasking"); }
  std::string Half(bool top) { return top ? "Canvas/GamePanel/HalfTop/" : "Canvas/GamePanel/HalfBot/"; }
  std::string Sum(bool top) { return h.Get<Text>(Half(top) + "MathText").text; }
  std::string Proposal(bool top) { return h.Get<Text>(Half(top) + "ResultPill/ResultText").text; }
  bool ProposalIsTrue(bool top) {
    return Proposal(top) == std::to_string(Evaluate(Sum(top))) + "?";
  }
  int HeartsShown(bool top) {
    int n = 0;
    for (int i = 0; i < 3; ++i)
      n += h.Object(Half(top) + "Heart_" + std::to_string(i)).activeSelf() ? 1 : 0;
    return n;
  }
  void Answer(bool top, bool sayTrue) {
    if (sayTrue)
      c().OnClickTrue(top ? 0 : 1);
    else
      c().OnClickFalse(top ? 0 : 1);
  }
  // Reads the half as a player would and answers it rightly.
  void AnswerRightly(bool top) { Answer(top, ProposalIsTrue(top)); }
  void AnswerWrongly(bool top) { Answer(top, !ProposalIsTrue(top)); }
  std::string ScoreLine() { return h.Get<Text>("Canvas/TopBar/ScoreText").text; }
  size_t OpenPopups() {
    GameMessageManager* m = GameMessageManager::Instance.get();
    return m ? m->popupStack.size() : 0;
  }

  test::SceneHarness h{GameManager::GameState::MULTITASKING, 1, RegisterExits};
};

TEST_F(MultitaskingTest, LevelSetsTheTargetAndTheRangesOfTheDraw) {
  // For level L the rows follow target 150 + 50 * L, operands 2 * L to 10 * L - 1 and offsets -(5
  // * L + 5) to 5 * L + 4. Level 2 gives 250, 4 to 19 and -15 to 14.
  struct Case {
    int level, target;
    const char* line;
    int lo, hi;        // operands in [lo, hi]
    int cLo, cHi;      // offsets in [cLo, cHi]
  };
  // Next Level from level 20 is not capped: this game has no play controller.
  const Case cases[] = {{1, 200, "Score: 0 / 200", 2, 9, -10, 9},
                        {2, 250, "Score: 0 / 250", 4, 19, -15, 14},
                        {20, 1150, "Score: 0 / 1150", 40, 199, -105, 104},
                        {21, 1200, "Score: 0 / 1200", 42, 209, -110, 109}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.level);
    // A leftover score, so the check for 0 below shows that opening a level clears it.
    h.gm().Score = 40;
    h.Open(k.level);
    EXPECT_EQ(c().targetScore, k.target);
    EXPECT_EQ(c()._gameLevel, k.level);
    EXPECT_EQ(ScoreLine(), k.line);
    EXPECT_EQ(h.gm().Score, 0);
    EXPECT_EQ(HeartsShown(true), 3);
    EXPECT_EQ(HeartsShown(false), 3);
    EXPECT_FALSE(c()._isGameOver);
    EXPECT_TRUE(h.Object("Canvas/GamePanel").activeSelf());
    EXPECT_TRUE(h.Object("Canvas/TopBar").activeSelf());
    EXPECT_FALSE(h.Object("Canvas/WinPanel").activeSelf());
    EXPECT_FALSE(h.Object("Canvas/GameOverPanel").activeSelf());
    EXPECT_FALSE(h.Object("Canvas/LevelScroll").activeSelf());

    std::set<int> ops;
    int lo = 1 << 20, hi = -lo, cLo = lo, cHi = hi, offsets = 0;
    for (int i = 0; i < 4000; ++i) {
      const MultiTasking::Question q = c().RandomMath();
      lo = std::min({lo, q.a, q.b});
      hi = std::max({hi, q.a, q.b});
      // A zero offset makes a true proposal. Leaving it out does not narrow the range found, which
      // has 0 inside it.
      if (q.c != 0) {
        cLo = std::min(cLo, q.c);
        cHi = std::max(cHi, q.c);
        ++offsets;
      }
      ops.insert(q.op);
      if (q.op == 3) {
        EXPECT_EQ(q.a % q.b, 0) << q.a << " / " << q.b;
      }
    }
    EXPECT_EQ(lo, k.lo);
    EXPECT_EQ(hi, k.hi);
    EXPECT_EQ(cLo, k.cLo);
    EXPECT_EQ(cHi, k.cHi);
    EXPECT_EQ(ops, (std::set<int>{0, 1, 2, 3}));
    // Half the proposals are true (the coin), a few more by an offset of 0.
    EXPECT_NEAR(offsets, 2000 * (1 - 1.0 / (k.cHi - k.cLo + 1)), 150);
  }
}

TEST_F(MultitaskingTest, SumsReadAsDrawnAndTheProposalIsTheTrueResultPlusTheOffset) {
  struct Case {
    MultiTasking::Question q;
    const char* text;
    int result;
  };
  // A question is written as first operand, operator code, second operand, offset; codes 0 to 3
  // mean +, -, * and /. TrueResult leaves the offset out: {6, 2, 3, -2} still gives 18, though 16
  // would be proposed.
  const Case cases[] = {{{12, 0, 7, 0}, "12 + 7", 19},
                        {{5, 1, 9, 3}, "5 - 9", -4},
                        {{6, 2, 3, -2}, "6 * 3", 18},
                        {{18, 3, 6, 0}, "18 / 6", 3}};
  for (const Case& k : cases) {
    EXPECT_EQ(MultiTasking::SumText(k.q), k.text);
    EXPECT_EQ(MultiTasking::TrueResult(k.q), k.result);
  }
  // On screen, over many questions: the flag follows the proposal.
  h.Open(3);
  for (int i = 0; i < 200; ++i) {
    SCOPED_TRACE(Sum(true) + " " + Proposal(true));
    // 0 in the stored result stands for a true proposal. The selected answer uses 0 for True, 1
    // for False and -1 for none yet.
    EXPECT_EQ(c()._resultTop == 0, ProposalIsTrue(true));
    EXPECT_EQ(c()._selectedResultTop, -1);
    AnswerRightly(true);
  }
}

TEST_F(MultitaskingTest, ARightAnswerScoresAndAsksAgainAWrongOneCostsAHeartAndTheQuestionStays) {
  struct Case {
    const char* what;
    bool trueProposal, sayTrue, right;
  };
  const Case cases[] = {{"True for a true sum", true, true, true},
                        {"False for a false sum", false, false, true},
                        {"True for a false sum", false, true, false},
                        {"False for a true sum", true, false, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Random::Seed(5);
    h.Open(1);
    // Skip to a question of the kind wanted.
    while (ProposalIsTrue(true) != k.trueProposal) AnswerRightly(true);
    // Taken after the skipping, which may already have earned points at 10 an answer.
    const int score = c()._gameScore;
    h.Run(4);
    const std::string sum = Sum(true);
    Answer(true, k.sayTrue);
    // A right answer clears the selection along with the old question; a wrong one leaves it set,
    // 0 for True and 1 for False.
    EXPECT_EQ(c()._selectedResultTop, k.right ? -1 : (k.sayTrue ? 0 : 1));
    if (k.right) {
      EXPECT_EQ(c()._gameScore, score + 10);
      EXPECT_EQ(h.gm().Score, score + 10);
      EXPECT_FLOAT_EQ(c()._curTimeTop, 0);
      EXPECT_EQ(HeartsShown(true), 3);
      continue;
    }
    EXPECT_EQ(c()._gameScore, score);
    EXPECT_EQ(ScoreLine(), "Score: " + std::to_string(score) + " / 200");
    EXPECT_EQ(HeartsShown(true), 2);
    EXPECT_EQ(HeartsShown(false), 3);
    // It stays past its ten seconds, and a second wrong answer costs again.
    h.Run(8);
    // 4 + 8 = 12 seconds have passed, over the limit of ten, but a half with a wrong answer
    // standing does not time out. The untouched bottom half has timed out by now, so its hearts
    // are not checked again.
    EXPECT_EQ(Sum(true), sum);
    EXPECT_EQ(HeartsShown(true), 2);
    Answer(true, k.sayTrue);
    EXPECT_EQ(HeartsShown(true), 1);
    EXPECT_EQ(Sum(true), sum);
    // Answered rightly at last, it goes, and the timer starts afresh.
    Answer(true, !k.sayTrue);
    EXPECT_EQ(c()._selectedResultTop, -1);
    EXPECT_FLOAT_EQ(c()._curTimeTop, 0);
  }
}

TEST_F(MultitaskingTest, ATimeOutCostsAHeartAndBringsANewQuestionWithTenFreshSeconds) {
  h.Open(1);
  h.Run(5);
  EXPECT_NEAR(h.Get<Image>(Half(true) + "TimeBar/InnerTime").fillAmount, 0.5, 0.01);
  EXPECT_NEAR(h.Get<Image>(Half(false) + "TimeBar/InnerTime").fillAmount, 0.5, 0.01);
  // The bottom half starts afresh at 5 seconds, so the two clocks run about five seconds apart
  // from here on. At 10.05 seconds only the top one has run out.
  AnswerRightly(false);
  h.Run(5.05);
  EXPECT_EQ(HeartsShown(true), 2);
  EXPECT_EQ(HeartsShown(false), 3);
  EXPECT_LT(c()._curTimeTop, 0.1);
  EXPECT_EQ(c()._selectedResultTop, -1);
  // This takes the top clock to about 9.85, still under ten, while the bottom one passes ten and
  // loses its heart.
  h.Run(9.8);
  EXPECT_EQ(HeartsShown(true), 2);
  EXPECT_EQ(HeartsShown(false), 2);
}

TEST_F(MultitaskingTest, TheTimeLineCountsWholeElapsedSeconds) {
  h.Open(1);
  EXPECT_EQ(h.Get<Text>("Canvas/TopBar/GameTimeText").text, "Time: 0");
  // 9.97 seconds still reads 9, because the value is cut and not rounded; at 10.02 it turns to 10.
  h.Run(9.97);
  EXPECT_EQ(h.Get<Text>("Canvas/TopBar/GameTimeText").text, "Time: 9");
  h.Run(0.05);
  EXPECT_EQ(h.Get<Text>("Canvas/TopBar/GameTimeText").text, "Time: 10");
}

TEST_F(MultitaskingTest, ReachingTheTargetPlaysOnUntilAHalfLosesItsLastHeartThenWins) {
  PlayerPrefs::SetInt(kKey, 1);
  h.Open(1);
  for (int i = 0; i < 21; ++i) AnswerRightly(true);
  EXPECT_EQ(ScoreLine(), "Score: 210 / 200");
  EXPECT_EQ(h.TopPopup(), "");
  // The bottom half times out three times.
  h.Run(30.1);
  EXPECT_EQ(h.TopPopup(), "PopupComplete");
  EXPECT_EQ(h.PopupScore("PopupComplete"), "210");
  EXPECT_EQ(h.gm().Score, 210);
  EXPECT_TRUE(c()._isGameOver);
  EXPECT_FALSE(h.Object("Canvas/GamePanel").activeSelf());
  EXPECT_FALSE(h.Object("Canvas/TopBar").activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(kKey), 2);
  EXPECT_EQ(PlayerPrefs::GetInt(MultiTasking::MULTITASKING_UNLOCKED_LEVEL), 2);
  // The clocks stop.
  const float at = c()._curGameTime;
  // Twelve seconds would be enough for another time-out if the clocks still ran.
  h.Run(12);
  EXPECT_FLOAT_EQ(c()._curGameTime, at);
  EXPECT_EQ(h.TopPopup(), "PopupComplete");
}

TEST_F(MultitaskingTest, LosingAHalfBelowTheTargetLosesWhileTheClocksRunOn) {
  PlayerPrefs::SetInt(kKey, 3);
  h.Open(3);
  for (int i = 0; i < 5; ++i) AnswerRightly(false);
  AnswerWrongly(true);
  AnswerWrongly(true);
  AnswerWrongly(true);
  EXPECT_EQ(h.TopPopup(), "PopupFail");
  EXPECT_EQ(h.PopupScore("PopupFail"), "50");
  EXPECT_EQ(h.gm().Score, 50);
  EXPECT_FALSE(h.Object("Canvas/GamePanel").activeSelf());
  // Losing leaves this flag false, unlike winning; the bottom half's clock goes on under the
  // popup.
  EXPECT_FALSE(c()._isGameOver);
  // Time-outs under the popup cost more hearts but open nothing more.
  h.Run(45);
  // Time-outs at about 10, 20, 30 and 40 seconds take four hearts from three, so the count ends at
  // -1.
  EXPECT_LT(c()._curHpBot, 0);
  // The top half's last question was answered wrongly: it never times out.
  EXPECT_EQ(c()._curHpTop, 0);
  EXPECT_EQ(OpenPopups(), 1u);
  EXPECT_EQ(h.TopPopup(), "PopupFail");
  EXPECT_EQ(PlayerPrefs::GetInt(kKey), 3);
  EXPECT_FALSE(PlayerPrefs::HasKey(MultiTasking::MULTITASKING_UNLOCKED_LEVEL));
}

TEST_F(MultitaskingTest, EveryWinRaisesTheRecordByOneAndTheScoreKeyNeverChanges) {
  struct Case {
    int level, record, scoreKey;
    int after;
  };
  // -1: the score key is absent.
  const Case cases[] = {{1, 1, -1, 2}, {3, 7, -1, 8}, {2, 2, 900, 3}, {2, 2, 100, 3}};
  // The level played does not matter: a win at level 3 still lifts a record of 7 to 8. A stored
  // score key, above or below the new score, does not matter either.
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << k.level << ", record " << k.record);
    PlayerPrefs::Install(nullptr);
    PlayerPrefs::SetInt(kKey, k.record);
    if (k.scoreKey >= 0) PlayerPrefs::SetInt(MultiTasking::MULTITASKING_SCORE_AT_LEVEL, k.scoreKey);
    h.Open(k.level);
    // With the score at the target and one heart left, the next wrong answer ends the level.
    // Reaching the target exactly is enough to win.
    c()._gameScore = c().targetScore;
    c()._curHpTop = 1;
    AnswerWrongly(true);
    ASSERT_EQ(h.TopPopup(), "PopupComplete");
    EXPECT_EQ(PlayerPrefs::GetInt(kKey), k.after);
    EXPECT_EQ(PlayerPrefs::GetInt(MultiTasking::MULTITASKING_UNLOCKED_LEVEL), k.after);
    if (k.scoreKey < 0)
      EXPECT_FALSE(PlayerPrefs::HasKey(MultiTasking::MULTITASKING_SCORE_AT_LEVEL));
    else
      EXPECT_EQ(PlayerPrefs::GetInt(MultiTasking::MULTITASKING_SCORE_AT_LEVEL), k.scoreKey);
  }
}

TEST_F(MultitaskingTest, BothHalvesRunningOutInOneFrameEndTheLevelOnce) {
  struct Case {
    const char* what;
    bool targetReached;
    const char* popup;
    int record;
  };
  const Case cases[] = {{"target reached", true, "PopupComplete", 5},
                        {"below the target", false, "PopupFail", 4}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    PlayerPrefs::Install(nullptr);
    PlayerPrefs::SetInt(kKey, 4);
    h.Open(4);
    c()._gameScore = k.targetReached ? c().targetScore : c().targetScore - 10;
    c()._curHpTop = c()._curHpBot = 1;
    // Both questions unanswered, both a moment from their time-out.
    c()._curTimeTop = c()._curTimeBot = c()._timeTop - 0.001f;
    h.engine.Tick(test::kFrame);
    EXPECT_EQ(h.TopPopup(), k.popup);
    EXPECT_EQ(OpenPopups(), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt(kKey), k.record);
    EXPECT_EQ(PlayerPrefs::HasKey(MultiTasking::MULTITASKING_UNLOCKED_LEVEL), k.targetReached);
  }
}

TEST_F(MultitaskingTest, TheBackKeyLeavesForHomeAtAnyTime) {
  struct Case {
    const char* when;
    bool won;
  };
  for (const Case& k : {Case{"during play", false}, Case{"after a win", true}}) {
    SCOPED_TRACE(k.when);
    h.Open(1);
    if (k.won) {
      c()._gameScore = 200;
      c()._curHpBot = 1;
      AnswerWrongly(false);
      ASSERT_EQ(h.TopPopup(), "PopupComplete");
    }
    InputOf(h.engine).BackUp();
    // The key is acted on in a frame, so one tick must pass before the scene is checked.
    h.engine.Tick(test::kFrame);
    EXPECT_EQ(h.engine.activeScene()->name(), "HomeScene");
  }
}

TEST_F(MultitaskingTest, TheFourButtonsAnswerTheirOwnHalf) {
  h.Open(1);
  const char* names[] = {"TrueTop", "FalseTop", "TrueBot", "FalseBot"};
  const char* calls[] = {"OnClickTrue(0)", "OnClickFalse(0)", "OnClickTrue(1)",
                         "OnClickFalse(1)"};
  for (int i = 0; i < 4; ++i) {
    const bool top = i < 2;
    EXPECT_EQ(h.Get<Button>(Half(top) + names[i]).onClickName, calls[i]);
  }
  EXPECT_EQ(h.MissingSprites(), std::vector<std::string>{});
}

}  // namespace
}  // namespace mg
