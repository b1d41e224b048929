#include "games/anagram/AnagramController.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/core/Fields.h"
#include "platform/core/Random.h"
#include "platform/settings/PlayerPrefs.h"
#include "shell/GameConsts.h"
#include "shell/GameManager.h"
#include "shell/GameMessageManager.h"
#include "shell/GamePlayController.h"
#include "shell/GameSteps.h"
#include "shell/PopupControllerComplete.h"
#include "shell/PopupFail.h"
#include "shell/TapFeedback.h"

namespace mg {
namespace {

// A label that is not set or no longer exists is skipped.
void Show(const Handle<Text>& t, const std::string& s) {
  if (Text* text = t.get()) text->text = s;
}

// UTF-8 to code points; a byte that starts no valid sequence stands for itself
// (as U+FFFD would lose it), so nothing of the input is dropped.
std::vector<char32_t> Decode(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    const auto b = uint8_t(s[i]);
    // The top bits of the first byte give the length; a continuation byte (10xxxxxx) gives 0 and
    // counts as invalid here.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    // The length is tested before the following bytes are read, so a sequence cut off at the end
    // is not read past it.
    bool ok = len > 0 && i + size_t(len) <= s.size();
    for (int k = 1; ok && k < len; ++k) ok = (uint8_t(s[i + size_t(k)]) >> 6) == 2;
    if (!ok) {
      // Kept apart from real characters: above the Unicode range.
      out.push_back(char32_t(0x110000 + b));
      // Only one byte is skipped, so the next one can still start a valid character.
      ++i;
      continue;
    }
    // The mask drops the length bits. For C3 A9 it is 1F, leaving 3; shifting by 6 and adding 29
    // gives E9.
    char32_t c = len == 1 ? b : b & (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k) c = (c << 6) | (uint8_t(s[i + size_t(k)]) & 0x3F);
    out.push_back(c);
    i += size_t(len);
  }
  return out;
}

std::string Encode(const std::vector<char32_t>& cps) {
  std::string out;
  for (char32_t c : cps) {
    // Turns Decode's marks for stray bytes back into the byte: 0x1100FF becomes FF. It must come
    // before the range tests, or the last branch would write four bytes.
    if (c >= 0x110000) {
      out += char(c - 0x110000);
    } else if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

void AnagramController::InitGame() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  // Capped first, because the string length and the time are both computed from the level.
  if (gm->Level > kMaxLevel) gm->Level = kMaxLevel;
  // The popups show the run-long score; clear what an earlier game left there.
  gm->Score = 0;
  IsAnswer_1 = IsAnswer_2 = IsAnswer_3 = IsAnswer_4 = false;
  Target = gm->Level + 2;
  _TargetScore = 0;
  Show(TargetScore, "Score : 0");
  Show(Round, "1/ " + std::to_string(kQuestions));
  if (GamePlayController* play = GamePlayController::instance.get()) play->isTimeMode = true;
  ResetTime();
  CreateString(Target);
}

void AnagramController::ResetTime() {
  GameManager* gm = GameManager::Instance.get();
  GamePlayController* play = GamePlayController::instance.get();
  if (!gm || !play) return;
  // Level 1 gives 10 and level 5 gives 18. Each question starts again with the full time.
  play->GameTime = 2.f * float(gm->Level) + 8.f;
  gm->TimeRemain = play->GameTime;
}

std::string AnagramController::FindString(int n) const {
  std::string s;
  if (ListString.empty()) return s;
  // Draws with repetition, so a letter may occur more than once. The index is valid only because
  // Range excludes its upper bound.
  for (int i = 0; i < n; ++i) s += ListString[size_t(Random::Range(0, int(ListString.size())))];
  return s;
}

std::string AnagramController::Alphabetize(const std::string& s) {
  // Code points in ordinal order: for the letters of the game the same as
  // sorting UTF-16 code units, and a character of several bytes stays whole.
  std::vector<char32_t> cps = Decode(s);
  std::sort(cps.begin(), cps.end());
  return Encode(cps);
}

Text* AnagramController::Option(int k) const {
  const Handle<Text>* all[] = {&Answer_1, &Answer_2, &Answer_3, &Answer_4};
  return k >= 0 && k < 4 ? all[k]->get() : nullptr;
}

// For "CAB" the right option is "ABC"; the other options are fresh draws of n entries, left
// unsorted.
void AnagramController::CreateString(int n) {
  const std::string q = FindString(n);
  const std::string right = Alphabetize(q);
  Show(Question, q);
  const int k = Random::Range(0, 4);
  for (int i = 0; i < 4; ++i)
    if (Text* t = Option(i)) t->text = i == k ? right : FindString(n);
  // Only sets a flag, so callers must clear all four beforehand or an earlier answer would still
  // count.
  bool* flags[] = {&IsAnswer_1, &IsAnswer_2, &IsAnswer_3, &IsAnswer_4};
  *flags[k] = true;
}

int AnagramController::RightOption() const {
  const bool flags[] = {IsAnswer_1, IsAnswer_2, IsAnswer_3, IsAnswer_4};
  for (int i = 0; i < 4; ++i)
    if (flags[i]) return i;
  return -1;
}

void AnagramController::Answer(int option) {
  if (Text* t = Option(option)) ShowTap(t->gameObject().parent(), RightOption() == option, 1);
  if (RightOption() == option) {
    ++_TargetScore;
    CheckingWinLose();
  } else {
    if (Text* t = Option(RightOption())) MarkAnswer(t->gameObject().parent());
    EndLevel(false);
  }
}

// Expects the score to include the answer just given.
void AnagramController::CheckingWinLose() {
  if (_TargetScore >= kQuestions) {
    RaiseLevelRecord(GameConsts::ANAGRAM_LV_MAX);
    EndLevel(true);
    return;
  }
  IsAnswer_1 = IsAnswer_2 = IsAnswer_3 = IsAnswer_4 = false;
  CreateString(Target);
  ResetTime();
  Show(TargetScore, "Score : " + std::to_string(_TargetScore));
  // The round is one ahead of the score: after two right answers it shows 3.
  Show(Round, std::to_string(_TargetScore + 1) + "/ " + std::to_string(kQuestions));
}

void AnagramController::Update() {
  GameManager* gm = GameManager::Instance.get();
  GamePlayController* play = GamePlayController::instance.get();
  // Once the level has ended, this keeps EndLevel from being called again on later frames.
  if (!gm || !play || play->isGameEnded || !play->isTimeMode) return;
  // A question left unanswered until its countdown ends is lost.
  if (gm->TimeRemain <= 0) EndLevel(false);
}

void AnagramController::Fields(FieldVisitor& v) {
  MG_FIELD(v, TargetScore);
  MG_FIELD(v, Round);
  MG_FIELD(v, Question);
  MG_FIELD(v, Answer_1);
  MG_FIELD(v, Answer_2);
  MG_FIELD(v, Answer_3);
  MG_FIELD(v, Answer_4);
  MG_FIELD(v, IsAnswer_1);
  MG_FIELD(v, IsAnswer_2);
  MG_FIELD(v, IsAnswer_3);
  MG_FIELD(v, IsAnswer_4);
  MG_FIELD(v, ListString);
  MG_FIELD(v, Target);
  MG_FIELD(v, _TargetScore);
}

}  // namespace mg
