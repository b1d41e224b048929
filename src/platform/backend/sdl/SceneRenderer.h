#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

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

  // `assetsDir` holds sprites/ and fonts/; empty picks AssetsDir().
  explicit SceneRenderer(SDL_Renderer* renderer, std::filesystem::path assetsDir = {});
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Draws the frame over the whole output of `width` x `height` pixels
  // (nothing is presented).
  void Draw(const Engine& engine, int width, int height);

  SpriteCache& sprites() { return sprites_; }
  TextCache& texts() { return texts_; }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  struct Tint {
    SDL_Color color;
    bool grey = false;
  };
  void DrawWorld(const Engine& engine);
  void DrawSprite(const SpriteRenderer& r, const CameraView& view);
  void DrawTextMesh(const TextMesh& t, const CameraView& view);
  void DrawImage(const Image& img, Tint tint);
  void DrawText(const Text& text, Tint tint);
  // `unit`: output pixels per SVG unit across and down.
  void DrawSliced(const std::string& sprite, const SpriteInfo& info, Rect dest, Vec2 unit,
                  bool animating, Tint tint, float angle);
  // A sprite turned clockwise about the centre of `area`.
  void DrawTurned(const GameObject& obj, const std::string& sprite, Rect area, float angle,
                  bool flipX, bool flipY, bool animating, SDL_Color color);
  // Whether the object's angle changed within the last few frames.
  bool Turning(const GameObject& obj, float angle);
  void FillRect(SDL_Rect dest, SDL_Color color, float angle);
  bool SetClip(Rect outputRect);
  void DrawTexture(SDL_Texture* tex, const SDL_Rect* src, const SDL_FRect& dest, SDL_Color color,
                   float angle, const SDL_FPoint* center, SDL_RendererFlip flip);

  struct ComposedKey {
    std::string sprite;
    int w, h, rasterW, rasterH;
    bool grey;
    bool operator==(const ComposedKey&) const = default;
  };
  struct ComposedHash {
    size_t operator()(const ComposedKey& k) const;
  };
  static constexpr size_t kComposedBudget = size_t(32) << 20;

  SDL_Renderer* renderer_;
  // Nine-slice art put together at the sizes it is shown at.
  LruCache<ComposedKey, TexturePtr, ComposedHash> composed_;
  SpriteCache sprites_;
  TextCache texts_;
  TexturePtr white_;
  Letterbox box_;
  SDL_Rect canvasArea_{};
  SDL_Rect clip_{};

  // Turned sprites get an exact raster once they hold still.
  struct Turn {
    float angle;
    uint64_t changed, seen;
    bool moving;
  };
  static constexpr uint64_t kStillFrames = 10;
  uint64_t frame_ = 0;
  std::unordered_map<uint64_t, Turn> turns_;
};

}  // namespace mg::backend
