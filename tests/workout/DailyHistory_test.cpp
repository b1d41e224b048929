// The history of the days played, as kept in the settings store.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/settings/PlayerPrefs.h"
#include "workout/DailyHistory.h"

namespace mg::workout {
namespace {

class DailyHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::Install(&store_); }
  void TearDown() override { PlayerPrefs::Install(nullptr); }
  SettingsStore store_;
};

TEST_F(DailyHistoryTest, SavedDaysReadBackAsTheyWere) {
  DailyHistory h;
  DayRecord& d = h.Day(20000);
  d.workout = {"MEMORY_POWER", "ODD_NUMBER", "ANAGRAM"};
  d.ended = {"ODD_NUMBER", "MATH_SKILL", "SOME_LATER_GAME"};
  d.won = 4;
  h.Day(20003).ended = {"ANAGRAM"};
  h.Save();

  DailyHistory back = DailyHistory::Load();
  ASSERT_EQ(back.days().size(), 2u);
  const DayRecord* r = back.Find(20000);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->workout, d.workout);
  EXPECT_EQ(r->ended, d.ended);
  EXPECT_EQ(r->won, 4);
  EXPECT_EQ(r->DoneCount(), 1);
  EXPECT_FALSE(r->Counted());
  EXPECT_EQ(back.Newest(), 20003);
  EXPECT_EQ(back.LastEnded("ANAGRAM"), 20003);
  EXPECT_EQ(back.LastEnded("GO_ASCENDING"), std::nullopt);
}

TEST_F(DailyHistoryTest, KeepsTheNewestFourHundredDays) {
  DailyHistory h;
  for (int day = 1; day <= 450; ++day) h.Day(day).won = day;
  EXPECT_EQ(h.days().size(), kHistoryDays);
  EXPECT_EQ(h.days().begin()->first, 51);
  h.Save();
  EXPECT_EQ(DailyHistory::Load().days().size(), kHistoryDays);
}

TEST_F(DailyHistoryTest, AnUnreadableHistoryIsSetAsideWithALogLineAndANewOneStarts) {
  const std::string cases[] = {
      "{not json",
      "[]",
      R"({"days": {}})",
      R"({"days": [{"workout": []}]})",
      R"({"days": [{"date": "2027-02-30"}]})",
      R"({"days": [{"date": "2027-01-02", "ended": "ODD_NUMBER"}]})",
      R"({"days": [{"date": "2027-01-02", "workout": [7]}]})",
      R"({"days": [{"date": "2027-01-02", "won": -1}]})",
      R"({"days": [{"date": "2027-01-02", "won": "lots"}]})",
  };
  for (const std::string& text : cases) {
    store_.DeleteAll();
    PlayerPrefs::SetString(kHistoryKey, text);
    Log::StartCapture();
    DailyHistory h = DailyHistory::Load();
    const std::string log = Log::Captured();
    Log::StopCapture();
    EXPECT_TRUE(h.days().empty()) << text;
    EXPECT_EQ(PlayerPrefs::GetString(kHistoryAsideKey), text) << "nothing is lost";
    EXPECT_FALSE(PlayerPrefs::HasKey(kHistoryKey)) << text;
    EXPECT_NE(log.find("mindgym_history"), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    // The next load finds nothing to complain about.
    Log::StartCapture();
    DailyHistory::Load();
    EXPECT_EQ(Log::Captured(), "");
    Log::StopCapture();
  }
}

TEST_F(DailyHistoryTest, AHistoryStoredAsANumberIsSetAsideAsThatNumber) {
  PlayerPrefs::SetInt(kHistoryKey, 5);
  Log::StartCapture();
  EXPECT_TRUE(DailyHistory::Load().days().empty());
  Log::StopCapture();
  EXPECT_EQ(PlayerPrefs::GetInt(kHistoryAsideKey, 0), 5) << "nothing is lost";
  EXPECT_FALSE(PlayerPrefs::HasKey(kHistoryKey));
}

TEST_F(DailyHistoryTest, ASecondUnreadableHistoryDoesNotReplaceTheFirstOneSetAside) {
  PlayerPrefs::SetString(kHistoryKey, "first");
  DailyHistory::Load();
  PlayerPrefs::SetString(kHistoryKey, "second");
  DailyHistory::Load();
  EXPECT_EQ(PlayerPrefs::GetString(kHistoryAsideKey), "first");
  EXPECT_EQ(PlayerPrefs::GetString(std::string(kHistoryAsideKey) + "_2"), "second");
}

}  // namespace
}  // namespace mg::workout
