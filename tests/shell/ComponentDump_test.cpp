/*
 * Loads the shell's scenes, runs one frame and checks the JSON that components write through Dump:
 * which keys appear, and how references to other objects read. DumpOf and OnClickOf search the
 * engine's live objects, so a scene must be loaded, or objects created, before either is called.
 * The first test checks only that keys are present, the second checks values in built scenes, and
 * the third assembles pool and view components by hand.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/world/World.h"
#include "screens/ScreenScenes.h"
#include "shell/ObjectManager.h"
#include "shell/Rotate.h"
#include "shell/SetLayerTextMesh.h"
#include "shell/ShellTestKit.h"

namespace mg {
namespace {

using nlohmann::json;

class ShellDumpTest : public test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Registering the scenes here lets the tests load them by name alone.
    RegisterAllScenes(engine);
  }
  // The dump of the first component of class `type` in the loaded scenes.
  json DumpOf(const std::string& type) {
    json out;
    // The callback returns nothing and so cannot stop the walk; this flag keeps a later match from
    // overwriting the first.
    bool found = false;
    engine.ForEachObject([&](GameObject& o) {
      for (auto& c : o.components())
        if (!found && c->typeName() == type) {
          // Starting from an empty object means that a component which writes nothing still yields
          // an object, not null.
          out = json::object();
          c->Dump(out);
          found = true;
        }
    });
    // A missing component marks the test as failed but lets it go on; the caller then gets a null
    // json, for which contains() is false.
    EXPECT_TRUE(found) << "no " << type;
    return out;
  }
  std::string OnClickOf(const std::string& path) {
    GameObject* o = nullptr;
    engine.ForEachObject([&](GameObject& g) {
      if (!o && g.Path().ends_with(path)) o = &g;
    });
    if (!o || !o->GetComponent<Button>()) return "<none>";
    return o->GetComponent<Button>()->onClickName;
  }
};

// Each component reports every field of its design under the field's name.
TEST_F(ShellDumpTest, EveryComponentReportsAllItsFields) {
  // A row names a scene, a component to look for in it and the keys its dump must hold. Extra keys
  // in the dump do not fail the test.
  struct Case {
    const char* scene;
    const char* component;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"HomeScene",
       "GameManager",
       {"Point", "TimeNumber", "TimeRemain", "TargetNumber", "TargetRemain", "Level", "Score",
        "LevelUnlock", "LastSceneName", "gamestate"}},
      {"HomeScene",
       "HomeSceneController",
       {"Trophies_Total", "Trophies_Game", "_Trophies_Game", "Trophies_FillAmount",
        "PopUpAreYourSureQuit", "_Trophies_Max"}},
      {"LevelSelectScene",
       "LevelSelectController",
       {"_LevelButton", "LevelButtonParent", "Tutorial_Main", "Tutorial_Description",
        "_Tutorial_Main", "_Tutorial_Description", "Maxlevel", "HightestLevel"}},
      {"LevelSelectScene",
       "LevelButton",
       {"buttonstate", "Level_text", "CupLock", "Lock", "Clear", "Cup", "level"}},
      {"LoadingGameScene",
       "LoadingSceneController",
       {"LevelLoadingFinished", "loadedAmount", "displayAmount", "async"}},
      {"11-OddNumber",
       "GamePlayController",
       {"isGameStarted", "isGamePaused", "isGameFreezed", "isGameEnded", "isReceivingInput",
        "isTimeMode", "IsShowPopUp", "progressBarChalleger", "BarChallenger", "isPause", "GameTime",
        "_scene"}},
      {"11-OddNumber",
       "GameMessageManager",
       {"popupStack", "isAnimating", "popupComplete", "popupFail"}},
      {"11-OddNumber",
       "PopupControllerComplete",
       {"popupContent", "canvasGroup", "animator", "Panel", "Score_Win"}},
      {"11-OddNumber", "PopupFail", {"popupContent", "canvasGroup", "animator", "Panel", "Score"}},
      {"11-OddNumber",
       "OddNumberController",
       {"ListOddNumebr", "Target", "NumberOder", "NumberChange", "ButtonTemplate", "Holder",
        "gridlayoutGroup", "RemainingText", "ClickOnNumber"}},
      {"11-OddNumber", "OddNumberButton", {"NumberButton", "_Number", "IsClick"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.component);
    GameManager& gm = MakeGameManager();
    // The chosen game and level are in place before the scene is loaded, so set-up code that reads
    // them finds the same values in each row.
    gm.gamestate = GameManager::GameState::ODD_NUMBER;
    gm.Level = 1;
    engine.LoadSceneNow(c.scene);
    engine.Tick(test::kFrame);
    json d = DumpOf(c.component);
    // A key with a null value passes, since this asks whether the field is reported and not what
    // it holds.
    for (const std::string& f : c.fields) EXPECT_TRUE(d.contains(f)) << f;
  }
}

TEST_F(ShellDumpTest, ReferencesAreReportedByTheNamesOfTheirObjects) {
  MakeGameManager().Level = 1;
  engine.LoadSceneNow("11-OddNumber");
  engine.Tick(test::kFrame);
  json messages = DumpOf("GameMessageManager");
  EXPECT_EQ(messages["popupComplete"], "PopupComplete");
  EXPECT_EQ(messages["popupFail"], "PopupFail");
  json play = DumpOf("GamePlayController");
  EXPECT_EQ(play["BarChallenger"], "BarChallenger");
  // The field refers to an Image, and the dump gives the name of the object that carries it.
  EXPECT_EQ(play["progressBarChalleger"], "Fill");
  EXPECT_EQ(play["_scene"], "11-OddNumber");
  json win = DumpOf("PopupControllerComplete");
  EXPECT_EQ(win["Panel"], "Panel");
  EXPECT_EQ(win["Score_Win"], "Score_Win");
  // An unset reference reads as null. A missing key would read as null here too; the field test
  // above covers its presence.
  EXPECT_TRUE(win["animator"].is_null());
  json game = DumpOf("OddNumberController");
  EXPECT_EQ(game["RemainingText"], "RemainingText");
  EXPECT_EQ(game["ListOddNumebr"][0], "Button_0");
  // Lists are dumped in order, so Button_19 at index 19 also shows that there are at least twenty
  // entries.
  EXPECT_EQ(game["ListOddNumebr"][19], "Button_19");
  // The buttons name the operations they call, arguments included.
  EXPECT_EQ(OnClickOf("PopupComplete/Panel/NextLevel"), "NextLevel");
  EXPECT_EQ(OnClickOf("PopupComplete/Panel/Replay"), "Replay");
  EXPECT_EQ(OnClickOf("PopupComplete/Panel/Home"), "Home(false)");
  EXPECT_EQ(OnClickOf("PopupFail/Panel/Replay"), "Replay");
  EXPECT_EQ(OnClickOf("PopupFail/Panel/Home"), "Home(false)");

  engine.LoadSceneNow("HomeScene");
  engine.Tick(test::kFrame);
  json home = DumpOf("HomeSceneController");
  EXPECT_EQ(home["PopUpAreYourSureQuit"], "PopUpAreYourSureQuit");
  // Index 18 is the nineteenth entry, in line with the nineteen home slots that the game catalogue
  // numbers from 0.
  EXPECT_EQ(home["Trophies_Game"][18], "Trophies");
  EXPECT_EQ(home["Trophies_FillAmount"][18], "Fill");
}

TEST_F(ShellDumpTest, PoolAndViewComponentsReportTheirFields) {
  GameObject& root = engine.CreateObject("Effects");
  ObjectManager& pool = root.AddComponent<ObjectManager>();
  pool.Holder = Handle<GameObject>(&engine.CreateObject("Holder", &root));
  GameObject& tmpl = engine.CreateObject("icon_1");
  tmpl.SetActive(false);
  pool.EffectTemplates.emplace_back(&tmpl);
  // After this call the active list holds one copy of icon_1. The null return that follows is kept
  // as an entry of the idle list, which gives the dump an empty handle to report as null.
  pool.GetBundleEffect("icon_1", true);
  pool.ReturnBundleEffect(nullptr);
  GameObject& label = engine.CreateObject("Label");
  label.AddComponent<TextMesh>();
  label.AddComponent<SetLayerTextMesh>();
  engine.CreateObject("Spinner").AddComponent<Rotate>();
  engine.Tick(test::kFrame);

  json p = DumpOf("ObjectManager");
  EXPECT_EQ(p["BundleEffectList"], json::array({nullptr}));
  EXPECT_EQ(p["BundleEffectActiveList"], json::array({"icon_1"}));
  EXPECT_EQ(p["EffectTemplates"], json::array({"icon_1"}));
  EXPECT_EQ(p["Holder"], "Holder");
  // The component reports the text mesh by the name of the object they share.
  EXPECT_EQ(DumpOf("SetLayerTextMesh")["textMesh"], "Label");
  EXPECT_TRUE(DumpOf("Rotate")["angle"].is_array());
}

}  // namespace
}  // namespace mg
