#pragma once

// The parts every game scene builds from: game canvas, world-game canvas, play controller, result
// popups.

#include <functional>
#include <string>

#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"

namespace mg {

class GamePlayController;
class GameMessageManager;
class PopupControllerComplete;
class PopupFail;

// The parts every game scene shares, built in the order a scene needs them:
//
//   GameCanvas canvas = MakeGameCanvas(scene, "Odd Number");
//   ... the game's own objects and its controller ...
//   GamePlayController& play = AddGamePlayController(scene, canvas);
//   ResultPopups popups = AddResultPopups(scene);
//
// The game controller's object comes before the play controller's, so the
// game's Start (which sets isTimeMode) runs before the play controller's.
struct GameCanvas {
  GameObject* canvas = nullptr;
  // Where the board goes: 640 x 790 at canvas centre + (0, 115), that is
  // canvas y 360 to 1150, above the ad banner (from y 1167). The band between
  // the time bar and the board (canvas y 210 to 360) is for the game's
  // instruction lines.
  GameObject* board = nullptr;
  // The time bar as a whole and its fill.
  GameObject* bar = nullptr;
  Image* barFill = nullptr;
  // The whole seconds left on the level's countdown, right of the bar. A
  // game with a clock of its own hides it and puts its own text there.
  Text* seconds = nullptr;
  static constexpr Vec2 kSecondsAt{306, 0};
  static constexpr Vec2 kSecondsSize{96, 48};
};

// The game canvas: background, the game's name, a level caption, the time bar.
GameCanvas MakeGameCanvas(Scene& scene, const std::string& title);

// How a game whose pieces are world objects sees its world.
struct WorldView {
  // Canvas pixels per world unit.
  float pixelsPerUnit = 100;
  // Canvas y (from the top) of the world origin.
  float originCanvasY = kCanvasHeight / 2;
  // A ground sprite over the backdrop ("Field"), its size in world units; none when null.
  const char* field = nullptr;
  Vec2 fieldSize;
  // Where the camera starts, when it moves; the backdrop then travels with it.
  const Vec3* movingCameraAt = nullptr;
};

struct WorldGameCanvas : GameCanvas {
  GameObject* camera = nullptr;
};

// A world game's canvas: a "Main Camera" and a world "Backdrop" (world objects draw under
// the canvas, so the backdrop moves from the canvas into the world), the optional field,
// then `beforeCanvas` for the world objects the game makes ahead of the canvas, then the
// game canvas without its own background.
WorldGameCanvas MakeWorldGameCanvas(
    Scene& scene, const std::string& title, const WorldView& view,
    const std::function<void(GameObject& camera)>& beforeCanvas = {});
// The bounds of a heap that physics piles up on the board: side walls "WallLeft" and
// "WallRight" at +-(halfWidth + 0.25), reaching far above the drop height, and a floor
// "ColliderBottom" with its top near `floorTop`. The floor sits in "FloorSpace", a space of
// 100 units per world unit, so the online raise of 100 lifts it by one world unit.
// Returns the floor.
GameObject& AddHeapBounds(Scene& scene, float halfWidth, float floorTop);

// Two instruction lines on a white pill near the top of a world game's board; a
// TwoLinePrompt on the pill keeps them following the game.
struct InstructionLines {
  Image* pill = nullptr;
  Text* headline = nullptr;
  Text* detail = nullptr;
};
InstructionLines MakeInstructionLines(GameObject& canvas, float width);

// The base of a prompt that sets its two lines from the game's state each frame.
class TwoLinePrompt : public Component {
 public:
  Handle<Text> Headline;
  Handle<Text> Detail;
  void Fields(FieldVisitor& v) override;

 protected:
  // Writes only a change, so the text is not laid out again every frame.
  static void Set(Handle<Text>& h, const char* text);
};

// A root "GamePlayController" wired to the canvas's time bar.
GamePlayController& AddGamePlayController(Scene& scene, const GameCanvas& canvas);

struct ResultPopups {
  GameMessageManager* manager = nullptr;
  PopupControllerComplete* complete = nullptr;
  PopupFail* fail = nullptr;
};

// A canvas above the game with the popup manager and the two result popups
// ("PopupComplete": Replay, NextLevel, Home; "PopupFail": Replay, Home), each
// a dim layer that blocks the board, a panel, a title and the score.
ResultPopups AddResultPopups(Scene& scene);

}  // namespace mg
