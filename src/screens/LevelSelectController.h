#pragma once

// The level-select screen's controller: the chosen game's tutorial and its level buttons.

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Ui.h"

namespace mg {

class LevelButton;

// The level-select screen: shows the chosen game's tutorial and one button per
// level, cleared, current or locked from the game's highest-level record, and
// creates that record on the first visit. The back key returns home.
class LevelSelectController : public Component {
  MG_COMPONENT(LevelSelectController)
 public:
  static inline Handle<LevelSelectController> instance;
  // Inactive template with a LevelButton and a Button.
  Handle<GameObject> _LevelButton;
  Handle<GameObject> LevelButtonParent;
  std::vector<std::string> Tutorial_Main;
  std::vector<std::string> Tutorial_Description;
  Handle<Text> _Tutorial_Main;
  Handle<Text> _Tutorial_Description;

  void InitScene();
  void FindLvGame();
  void FindMaxLevel();
  LevelButton* CreateLevelButton(const std::string& name);
  void InitLvMax(const std::string& LVMAX);

  void Start() override { InitScene(); }
  void Update() override;
  void Fields(FieldVisitor& v) override;

  int maxLevel() const { return Maxlevel; }
  int highestLevel() const { return HightestLevel; }

 private:
  // Gives each state its face, so a player tells them apart at a glance.
  static void ApplyLook(LevelButton& b);

  int Maxlevel = 0;
  int HightestLevel = 0;
};

}  // namespace mg
