#include "platform/backend/sdl/DrawList.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>

namespace mg::backend {
namespace {

std::atomic<uint64_t> nextPixels{1};

bool Same(SDL_Rect a, SDL_Rect b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool Same(SDL_FRect a, SDL_FRect b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool Empty(SDL_Rect r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect Union(SDL_Rect a, SDL_Rect b) {
  SDL_Rect out{};
  SDL_UnionRect(&a, &b, &out);
  return out;
}

bool Touch(SDL_Rect a, SDL_Rect b) { return SDL_HasIntersection(&a, &b) == SDL_TRUE; }

int64_t Area(SDL_Rect r) { return int64_t(r.w) * r.h; }

// Whole pixels around `r`, a pixel wider all round for the renderer's rounding.
SDL_Rect Around(double x0, double y0, double x1, double y1, int margin) {
  SDL_Rect out{int(std::floor(x0)) - margin, int(std::floor(y0)) - margin, 0, 0};
  out.w = int(std::ceil(x1)) + margin - out.x;
  out.h = int(std::ceil(y1)) + margin - out.y;
  return out;
}

// Merges overlapping rectangles, then the pairs whose union adds least, down to `most`.
void Merge(std::vector<SDL_Rect>& areas, size_t most) {
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < areas.size() && !merged; ++i)
      for (size_t j = i + 1; j < areas.size() && !merged; ++j)
        if (Touch(areas[i], areas[j])) {
          areas[i] = Union(areas[i], areas[j]);
          areas.erase(areas.begin() + long(j));
          merged = true;
        }
  }
  while (areas.size() > most) {
    size_t bi = 0, bj = 1;
    int64_t best = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < areas.size(); ++i)
      for (size_t j = i + 1; j < areas.size(); ++j) {
        int64_t added = Area(Union(areas[i], areas[j])) - Area(areas[i]) - Area(areas[j]);
        if (added < best) best = added, bi = i, bj = j;
      }
    areas[bi] = Union(areas[bi], areas[bj]);
    areas.erase(areas.begin() + long(bj));
    Merge(areas, most);
  }
}

}  // namespace

SDL_Rect Intersection(SDL_Rect a, SDL_Rect b) {
  SDL_Rect out{};
  if (!SDL_IntersectRect(&a, &b, &out)) return {0, 0, 0, 0};
  return out;
}

SDL_Rect TurnedBounds(SDL_FRect r, SDL_FPoint pivot, float degrees, int margin) {
  const double cx = r.x + pivot.x, cy = r.y + pivot.y;
  const double rad = double(degrees) * 3.14159265358979323846 / 180.0;
  const double cs = std::cos(rad), sn = std::sin(rad);
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (auto [px, py] :
       {std::pair{0., 0.}, {double(r.w), 0.}, {0., double(r.h)}, {double(r.w), double(r.h)}}) {
    double dx = r.x + px - cx, dy = r.y + py - cy;
    double x = cx + dx * cs - dy * sn, y = cy + dx * sn + dy * cs;
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
  return Around(x0, y0, x1, y1, margin);
}

void StampPixels(SDL_Texture* texture) {
  if (texture) SDL_SetTextureUserData(texture, reinterpret_cast<void*>(uintptr_t(nextPixels++)));
}

uint64_t PixelsOf(SDL_Texture* texture) {
  return texture ? uint64_t(reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture))) : 0;
}

bool DrawCommand::operator==(const DrawCommand& o) const {
  // Unstamped pixels cannot be told apart from their last frame: never the same.
  return kind == o.kind && blend == o.blend && flip == o.flip && hasSource == o.hasSource &&
         hasCenter == o.hasCenter && color.r == o.color.r && color.g == o.color.g &&
         color.b == o.color.b && color.a == o.color.a && pixels == o.pixels &&
         (kind == Kind::Fill || pixels != 0) && Same(source, o.source) && Same(dest, o.dest) &&
         angle == o.angle && center.x == o.center.x && center.y == o.center.y && Same(clip, o.clip);
}

void DrawList::Fill(SDL_Rect dest, SDL_Color color, SDL_BlendMode blend, SDL_Rect clip) {
  SDL_Rect bounds = Intersection(dest, clip);
  if (Empty(bounds)) return;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Fill;
  c.blend = blend;
  c.color = color;
  c.dest = {float(dest.x), float(dest.y), float(dest.w), float(dest.h)};
  c.clip = clip;
  c.bounds = bounds;
  commands_.push_back(c);
}

void DrawList::Copy(SDL_Texture* texture, const SDL_Rect* source, SDL_FRect dest, SDL_Color color,
                    SDL_BlendMode blend, float angle, const SDL_FPoint* center,
                    SDL_RendererFlip flip, SDL_Rect clip) {
  if (!texture) return;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Copy;
  c.blend = blend;
  c.flip = flip;
  c.color = color;
  c.texture = texture;
  c.pixels = PixelsOf(texture);
  c.hasSource = source != nullptr;
  if (source) c.source = *source;
  c.dest = dest;
  c.angle = angle;
  c.hasCenter = center != nullptr;
  if (center) c.center = *center;
  c.clip = clip;
  if (angle == 0 && flip == SDL_FLIP_NONE) {
    c.bounds = Around(dest.x, dest.y, double(dest.x) + dest.w, double(dest.y) + dest.h, 1);
    int w = 0, h = 0;
    if (source) {
      w = source->w, h = source->h;
    } else {
      SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    }
    c.scaled = w != int(dest.w) || h != int(dest.h);
  } else {
    c.bounds = TurnedBounds(dest, center ? *center : SDL_FPoint{dest.w / 2, dest.h / 2}, angle, 2);
  }
  c.bounds = Intersection(c.bounds, clip);
  if (Empty(c.bounds)) return;
  commands_.push_back(c);
}

std::vector<SDL_Rect> DrawList::ChangesSince(const DrawList& before) const {
  // Matches the lists in order, as long runs of equal commands with changes between them.
  // A pixel that no unmatched command touches is drawn by the same commands in the same
  // order in both frames, so it is unchanged.
  constexpr size_t kLookAhead = 48;
  const std::vector<DrawCommand>& a = before.commands_;
  const std::vector<DrawCommand>& b = commands_;
  std::vector<SDL_Rect> areas;
  auto changed = [&](const DrawCommand& c) {
    areas.push_back(c.bounds);
    if (areas.size() > 4 * kMaxAreas) Merge(areas, kMaxAreas);
  };
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (a[i] == b[j]) {
      ++i, ++j;
      continue;
    }
    size_t skipA = 0, skipB = 0;
    for (size_t k = 1; k <= kLookAhead && !skipA && !skipB; ++k) {
      if (i + k < a.size() && a[i + k] == b[j])
        skipA = k;
      else if (j + k < b.size() && a[i] == b[j + k])
        skipB = k;
    }
    if (!skipA && !skipB) skipA = skipB = 1;
    for (; skipA > 0; --skipA) changed(a[i++]);
    for (; skipB > 0; --skipB) changed(b[j++]);
  }
  for (; i < a.size(); ++i) changed(a[i]);
  for (; j < b.size(); ++j) changed(b[j]);
  Merge(areas, kMaxAreas);
  // A scaled copy reaching into a changed area is drawn again whole.
  for (bool grown = true; grown && !areas.empty();) {
    grown = false;
    for (const DrawCommand& c : b) {
      if (!c.scaled) continue;
      for (SDL_Rect& area : areas)
        if (Touch(area, c.bounds)) {
          SDL_Rect whole = Union(area, c.bounds);
          if (!Same(whole, area)) area = whole, grown = true;
        }
    }
    if (grown) Merge(areas, kMaxAreas);
  }
  return areas;
}

void DrawList::Replay(SDL_Renderer* renderer, SDL_Rect area) const {
  SDL_Rect clip{0, 0, 0, 0};
  for (const DrawCommand& c : commands_) {
    if (!Touch(c.bounds, area)) continue;
    SDL_Rect within = Intersection(c.clip, area);
    if (!Same(within, clip)) {
      clip = within;
      SDL_RenderSetClipRect(renderer, &clip);
    }
    if (c.kind == DrawCommand::Kind::Fill) {
      SDL_SetRenderDrawBlendMode(renderer, c.blend);
      SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
      SDL_FRect d = c.dest;
      SDL_RenderFillRectF(renderer, &d);
      continue;
    }
    SDL_BlendMode kept = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(c.texture, &kept);
    SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(c.texture, c.color.a);
    if (kept != c.blend) SDL_SetTextureBlendMode(c.texture, c.blend);
    const SDL_Rect* src = c.hasSource ? &c.source : nullptr;
    if (c.angle == 0 && c.flip == SDL_FLIP_NONE) {
      SDL_RenderCopyF(renderer, c.texture, src, &c.dest);
    } else {
      SDL_RenderCopyExF(renderer, c.texture, src, &c.dest, double(c.angle),
                        c.hasCenter ? &c.center : nullptr, c.flip);
    }
    if (kept != c.blend) SDL_SetTextureBlendMode(c.texture, kept);
  }
  SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace mg::backend
