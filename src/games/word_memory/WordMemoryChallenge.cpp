#include "games/word_memory/WordMemoryChallenge.h"

#include <algorithm>
#include <string>

#include "games/word_memory/WordPefabs.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/world/WorldRenderer.h"
#include "shell/GameConsts.h"
#include "shell/GameManager.h"
#include "shell/GameMessageManager.h"
#include "shell/GamePlayController.h"
#include "shell/GameSteps.h"
#include "shell/PopupControllerComplete.h"
#include "shell/PopupFail.h"
#include "shell/TapFeedback.h"

namespace mg {
void WordMemoryChallenge::InitGame() {
  Turn = 0;
  // The game scores nothing; a score left from the game before must not show
  // on this game's fail popup.
  if (GameManager* gm = GameManager::Instance.get()) gm->Score = 0;
  SetShown(Text_1, false);
  SetShown(Text_2, false);
  if (Text* q = Question_Text.get()) q->gameObject().SetActive(false);
  SetShown(Button_Yes, false);
  SetShown(Button_No, false);
  StartRoutine(*this, RunAim());
}

// Returns null without a template or when the copy has no WordPefabs; RunAim then stops the stream
// and goes on to the question.
WordPefabs* WordMemoryChallenge::CreateWords() {
  GameObject* tmpl = WordTemplate.get();
  if (!tmpl) return nullptr;
  GameObject& copy = Instantiate(*tmpl, Holder.get(), false);
  copy.localPosition = Vec3::Zero();
  copy.localScale = kWordScale;
  return copy.GetComponent<WordPefabs>();
}

Routine WordMemoryChallenge::RunAim() {
  WordQuest.clear();
  if (GamePlayController* play = GamePlayController::instance.get()) play->isTimeMode = false;
  GameManager* gm = GameManager::Instance.get();
  const int n = gm ? WordCount(gm->Level) : 0;
  for (int i = 0; i < n; ++i) {
    // A question about a word not shown needs one left over.
    if (ListWord.size() < 2) {
      Log::Error("Word Memory: the word pool ran out after " + std::to_string(i) + " words");
      break;
    }
    WordPefabs* item = CreateWords();
    if (!item) break;
    GameObject& obj = item->gameObject();
    // Set after parenting and in world units, so the holder's scale does not shrink the start
    // place. Words 0 and 1 share the row at y = -8, words 2 and 3 the one at -11. The rise below
    // is in the holder's local units instead.
    obj.setPosition(StartPlace(i));
    const size_t b = size_t(Random::Range(0, int(ListWord.size())));
    const std::string word = ListWord[b];
    if (TextMesh* t = item->TextWord.get()) t->text = word;
    WordQuest.push_back(word);
    // Entries of the pool must be distinct: this removes one match, and a second copy could later
    // be asked as a word not shown.
    ListWord.erase(std::find(ListWord.begin(), ListWord.end(), word));
    co_await WaitForSeconds{kShowWait};
    Tween::MoveLocalY(obj, obj.localPosition.y + kRise, kRiseTime)
        .SetEase(Ease::Linear)
        .OnComplete([&obj] { Destroy(&obj); });
  }
  // Must outlast kRiseTime: the last word's rise has just begun, and at 3.5 of these 4 seconds it
  // is destroyed, half a second before the question.
  co_await WaitForSeconds{kAfterStream};
  TextQuestProcess();
}

void WordMemoryChallenge::TextQuestProcess() {
  // The upper bound is exclusive, so a is 1 or 2: an even chance of asking about a shown word.
  // Asked words stay in their list, so the second question may repeat the first.
  const int a = Random::Range(1, 3);
  IsTrue = a == 2;
  // Either list can only be empty when the pool was too small for the level.
  if (IsTrue && WordQuest.empty()) IsTrue = false;
  if (!IsTrue && ListWord.empty()) IsTrue = true;
  const std::vector<std::string>& from = IsTrue ? WordQuest : ListWord;
  if (from.empty()) return;
  const std::string& word = from[size_t(Random::Range(0, int(from.size())))];
  if (Text* q = Question_Text.get()) {
    q->text = word;
    q->gameObject().SetActive(true);
  }
  ++Turn;
  SetShown(Text_1, true);
  SetShown(Text_2, true);
  SetShown(Button_No, true);
  SetShown(Button_Yes, true);
}

// IsTrue means the word was shown, so it is also whether Yes is right; NoButton passes the
// opposite.
void WordMemoryChallenge::YesButton() {
  ShowTap(Button_Yes.get(), IsTrue);
  Answer(IsTrue);
}

void WordMemoryChallenge::NoButton() {
  ShowTap(Button_No.get(), !IsTrue);
  Answer(!IsTrue);
}

void WordMemoryChallenge::Answer(bool right) {
  if (!right) {
    MarkAnswer((IsTrue ? Button_Yes : Button_No).get());
    EndLevel(false);
    return;
  }
  if (Turn < 2) {
    SetShown(Button_Yes, false);
    SetShown(Button_No, false);
    Tween::DelayedCall(gameObject(), kNextQuestionDelay, [this] { TextQuestProcess(); });
    return;
  }
  RaiseLevelRecord(GameConsts::WORD_MEMORY_LV_MAX);
  EndLevel(true);
}

void WordMemoryChallenge::Fields(FieldVisitor& v) {
  MG_FIELD(v, ListWord);
  MG_FIELD(v, WordQuest);
  MG_FIELD(v, WordTemplate);
  MG_FIELD(v, Holder);
  MG_FIELD(v, Question_Text);
  MG_FIELD(v, Text_1);
  MG_FIELD(v, Text_2);
  MG_FIELD(v, Button_Yes);
  MG_FIELD(v, Button_No);
  MG_FIELD(v, IsTrue);
  MG_FIELD(v, Turn);
}

}  // namespace mg
