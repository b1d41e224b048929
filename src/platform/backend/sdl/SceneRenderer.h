#pragma once

// Draws the loaded scenes (world, then canvases, then overlays) with an SDL renderer; both backends
// use it.

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/backend/sdl/DrawList.h"
#include "platform/backend/sdl/Letterbox.h"
#include "platform/backend/sdl/SpriteCache.h"
#include "platform/backend/sdl/TextCache.h"
#include "platform/core/Engine.h"

namespace mg {
class Image;
class Text;
class SpriteRenderer;
class TextMesh;
struct CameraView;
}  // namespace mg

namespace mg::backend {

// Draws the current frame of an engine into an SDL renderer: the world seen
// through the main camera, then the canvases, letterboxed onto the output.
// The window and the off-screen surface share it.
class SceneRenderer {
 public:
  // Colour of the bars beside or above a letterboxed canvas.
  static constexpr SDL_Color kBarColor{18, 18, 22, 255};
  // What a sprite that cannot be loaded looks like.
  static constexpr SDL_Color kMissingColor{255, 0, 200, 255};

  // `assetsDir` holds sprites/ and fonts/; empty picks AssetsDir(). `outputFormat`
  // is the pixel format drawn into (0: the renderer's window's).
  explicit SceneRenderer(SDL_Renderer* renderer, std::filesystem::path assetsDir = {},
                         Uint32 outputFormat = 0);
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Draws the frame over the whole output of `width` x `height` pixels (nothing is
  // presented). False when no pixel had to change: an incremental renderer drew nothing.
  bool Draw(const Engine& engine, int width, int height);
  // Incremental: the output keeps the last frame's pixels (a software window surface), so
  // only what changed since is drawn. Otherwise every frame is drawn whole.
  void SetIncremental(bool on) { incremental_ = on; }
  // The next frame is drawn whole (the output's pixels were lost or replaced).
  void Invalidate() { invalid_ = true; }
  // Output pixels that the last frame drew again.
  int64_t redrawnPixels() const { return redrawnPixels_; }

  SpriteCache& sprites() { return sprites_; }
  TextCache& texts() { return texts_; }
  // Pictures kept turned (art and text that hold still at an angle).
  size_t turnedCount() const { return turned_.size(); }
  size_t turnedBytes() const { return turned_.cost(); }
  // Nine-slice art put together at the sizes it is shown at.
  size_t composedCount() const { return composed_.size(); }
  size_t composedBytes() const { return composed_.cost(); }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  struct Tint {
    SDL_Color color;
    bool grey = false;
  };
  void DrawWorld(const Engine& engine);
  // Draws the recorded frame where it differs from the one shown before.
  bool Show(int width, int height);
  // Clears what the frame's art does not cover. `covered`: an opaque image
  // hides the whole canvas.
  void ClearBackground(int width, int height, bool covered);
  // Whether `obj` draws opaque art over the whole canvas (what lies below it is not drawn).
  bool CoversCanvas(const GameObject& obj);
  // What the caches hold, in bytes of pixels.
  size_t HeldBytes() const;
  // Caches sized for the output, and a screen left behind forgotten.
  void ManageCaches(const Engine& engine, int width, int height);
  void DrawSprite(const SpriteRenderer& r, const CameraView& view);
  void DrawTextMesh(const TextMesh& t, const CameraView& view);
  void DrawImage(const Image& img, Tint tint);
  void DrawText(const Text& text, Tint tint);
  // `unit`: output pixels per SVG unit across and down.
  void DrawSliced(const GameObject& obj, const std::string& sprite, const SpriteInfo& info,
                  Rect dest, Vec2 unit, bool animating, Tint tint, float angle);
  // A sprite turned clockwise about the centre of `area`.
  void DrawTurned(const GameObject& obj, const std::string& sprite, Rect area, float angle,
                  bool flipX, bool flipY, bool animating, SDL_Color color);
  // Whether the object's angle (or scale) changed within the last few frames.
  bool Turning(const GameObject& obj, float angle);
  bool Scaling(const GameObject& obj, Vec3 scale);
  // Whether the size the object is drawn at changed within the last few frames.
  bool Resizing(const GameObject& obj, Rect drawn);
  // The tint to bake into the object's art: its colour once that holds still, else white
  // (SDL tints it while it changes).
  uint32_t BakedTint(const GameObject& obj, SDL_Color color);
  // The picture `upright()` gives (whose pixels `content` tells apart) at `dest`, turned
  // clockwise by `angle` about `center`, in whole degrees. The turned picture is kept per object
  // and piece (`slot`) and copied until the angle, the pixels or the size change; `upright` is
  // called only to draw the picture as it is or to turn it anew. True when it was turned anew
  // into a kept copy.
  // `ink`: the one colour of all of the picture's pixels (text), when it has one.
  template <class Upright>
  bool DrawTurnedTexture(const GameObject& obj, int slot, Upright&& upright, uint64_t content,
                         SDL_Rect dest, SDL_Color color, float angle, SDL_FPoint center,
                         const SDL_Color* ink = nullptr);
  // A target texture of `w` x `h` cleared to `clear`, with `draw` drawn into it.
  template <class Paint>
  TexturePtr RenderToTexture(int w, int h, Uint32 format, Paint&& draw,
                             SDL_Color clear = {0, 0, 0, 0});
  // What RenderToTexture would make of `box` (within the unturned rectangle's frame), cut to
  // the part where anything shows, no pixel moved; `box` follows it. It is drawn in a scratch
  // picture kept for this: a whole picture made and freed each time would leave holes in the
  // heap between the parts kept.
  template <class Paint>
  TexturePtr RenderInk(SDL_Rect& box, Uint32 format, Paint&& draw, SDL_Color clear);
  void FillRect(SDL_Rect dest, SDL_Color color, float angle);
  bool SetClip(Rect outputRect);
  void DrawTexture(SDL_Texture* tex, const SDL_Rect* src, const SDL_FRect& dest, SDL_Color color,
                   float angle, const SDL_FPoint* center, SDL_RendererFlip flip);

  struct ComposedKey {
    std::string sprite;
    int w, h, rasterW, rasterH;
    bool grey;
    uint32_t tint;
    bool ring;  // kept as a Composed ring
    bool operator==(const ComposedKey&) const = default;
  };
  struct ComposedHash {
    size_t operator()(const ComposedKey& k) const;
  };
  struct Composed {
    TexturePtr texture;  // the whole picture; null for a ring
    bool opaque;
    // A ring: the strips around a middle of one colour (above, below, left, right of it),
    // which is filled as it is drawn. Rectangles are relative to the whole picture.
    struct Strip {
      TexturePtr texture;
      SDL_Rect at;
      // What it is repeated over, across and down from `at` (an edge alike along its
      // length keeps only a piece of it); `at` itself for a plain strip.
      SDL_Rect covers;
    };
    std::vector<Strip> ring;
    SDL_Rect middle;
    SDL_Color middleColor;
    TexturePtr middleRows;  // made the first time the middle is blended
  };
  // A ring of nine-slice art with its top left at (x, y), its colours multiplied by `color`.
  // Its middle is one colour, or rows of one colour each.
  void DrawRing(Composed& ring, int x, int y, SDL_Color color);

  SDL_Renderer* renderer_;
  Uint32 outputFormat_;
  // Nine-slice art put together at the sizes it is shown at.
  LruCache<ComposedKey, Composed, ComposedHash> composed_;
  // Art that SDL would turn every frame, kept turned per object and piece.
  // What a turned picture shows: its source pixels, whole degrees, size and colour.
  struct TurnKey {
    uint64_t content;
    float angle;
    int w, h;
    uint32_t color;
    bool operator==(const TurnKey&) const = default;
  };
  struct Turned {
    TurnKey made;     // what `texture` shows
    TurnKey asked;    // what the last frame that missed asked for
    uint64_t missed;  // that frame
    TexturePtr texture;
    SDL_Rect box;  // the turned picture about its middle, relative to the unturned rectangle
  };
  LruCache<uint64_t, Turned, std::hash<uint64_t>> turned_;
  SpriteCache sprites_;
  TextCache texts_;
  TexturePtr white_;
  // RenderInk's scratch picture (grown to the largest picture asked for; larger ones than this
  // are made whole), and its reading of it; let go with the screen they served.
  static constexpr int kInkScratchSide = 96;
  TexturePtr inkScratch_;
  Uint32 inkScratchFormat_ = 0;
  int inkScratchW_ = 0, inkScratchH_ = 0;
  std::vector<Uint32> inkPixels_;
  // Strips of the colours of large see-through fills, by colour and width.
  std::unordered_map<uint64_t, TexturePtr> strips_;
  Letterbox box_;
  SDL_Rect canvasArea_{};
  SDL_Rect output_{};
  SDL_Rect clip_{};
  // The frame being recorded and the one on the output. Draws go to the SDL renderer at once
  // only while art is put together in a texture of its own.
  DrawList list_, shown_;
  bool recording_ = true;
  bool softwareOutput_ = false;
  bool incremental_ = false, invalid_ = true;
  int64_t redrawnPixels_ = 0;
  int shownW_ = 0, shownH_ = 0;

  // Turned or scaled art gets an exact raster once it holds still.
  struct Change {
    Vec3 value;
    uint64_t changed = 0, seen = 0;
    bool changing = false;
  };
  // The raster turned exactly that art held still at an angle was last drawn with.
  struct ExactTurn {
    std::string sprite;
    int w = 0, h = 0, degrees = 0;
    bool flipX = false, flipY = false;
  };
  struct Motion {
    Change angle, scale, size, tint;
    std::optional<ExactTurn> exact;
  };
  // Whether `value`, seen once a frame, moved by more than `tolerance` within the last few frames.
  bool Changing(Change& change, bool fresh, Vec3 value, float tolerance);
  static constexpr uint64_t kStillFrames = 10;
  // Frames that a step of scaling art is kept after its last use.
  static constexpr uint64_t kStepFrames = 2;
  // The piece of an object's kept turned pictures that a turning sprite takes.
  static constexpr int kTurningSlot = 2;
  // Degrees that a turning picture's kept copy may lag behind it.
  static constexpr float kTurnLag = 4;
  uint64_t frame_ = 0;
  std::unordered_map<uint64_t, Motion> motion_;
  // The scene last drawn, and the first frame drawn of it.
  const Scene* scene_ = nullptr;
  uint64_t sceneFrame_ = 0;
  bool releasePending_ = false;
  int budgetW_ = 0, budgetH_ = 0;
};

}  // namespace mg::backend
