#pragma once

// A frame's drawing as a list of fills and copies: compared with the last frame's, it tells
// which pixels can have changed, and only those are drawn again.

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

namespace mg::backend {

// Gives the texture's pixels an identity of their own: two draws of the same identity show the
// same pixels. Call it whenever a texture is made or drawn into.
void StampPixels(SDL_Texture* texture);
// The identity last stamped on the texture; 0 for one never stamped (drawn again every frame).
uint64_t PixelsOf(SDL_Texture* texture);

// The pixels `a` and `b` share; empty (all zero) when they do not meet.
SDL_Rect Intersection(SDL_Rect a, SDL_Rect b);
// The whole pixels that `r` covers once turned clockwise by `degrees` about `pivot` (relative
// to its top left), `margin` pixels wider all round.
SDL_Rect TurnedBounds(SDL_FRect r, SDL_FPoint pivot, float degrees, int margin);

struct DrawCommand {
  enum class Kind : uint8_t { Fill, Copy };
  Kind kind = Kind::Fill;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  bool hasSource = false, hasCenter = false;
  // A plain copy whose size changes on the way: SDL's scaler samples a clipped part
  // slightly differently from the whole, so it is redrawn whole or not at all.
  bool scaled = false;
  SDL_Color color{};
  SDL_Texture* texture = nullptr;
  uint64_t pixels = 0;
  SDL_Rect source{};
  SDL_FRect dest{};
  float angle = 0;
  SDL_FPoint center{};
  SDL_Rect clip{};
  // The output pixels it can touch: its rectangle (turned, the turned one's bounds) in the clip.
  SDL_Rect bounds{};

  bool operator==(const DrawCommand& o) const;
};

class DrawList {
 public:
  // Rectangles of changed pixels are merged down to this many before they are drawn.
  static constexpr size_t kMaxAreas = 6;

  void Clear() { commands_.clear(); }
  bool empty() const { return commands_.empty(); }
  size_t size() const { return commands_.size(); }
  const std::vector<DrawCommand>& commands() const { return commands_; }

  void Fill(SDL_Rect dest, SDL_Color color, SDL_BlendMode blend, SDL_Rect clip);
  // A copy of `texture` as it is set up now: its colour, alpha and blend mode are taken as
  // `color` and `blend`. `source` null: the whole texture.
  void Copy(SDL_Texture* texture, const SDL_Rect* source, SDL_FRect dest, SDL_Color color,
            SDL_BlendMode blend, float angle, const SDL_FPoint* center, SDL_RendererFlip flip,
            SDL_Rect clip);

  // Where this frame's pixels can differ from `before`'s, as at most kMaxAreas rectangles;
  // empty when the frames are the same.
  std::vector<SDL_Rect> ChangesSince(const DrawList& before) const;
  // Draws every command that touches `area`, clipped to it.
  void Replay(SDL_Renderer* renderer, SDL_Rect area) const;

  void swap(DrawList& other) noexcept { commands_.swap(other.commands_); }

 private:
  std::vector<DrawCommand> commands_;
};

}  // namespace mg::backend
