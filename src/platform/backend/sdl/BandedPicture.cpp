#include "platform/backend/sdl/BandedPicture.h"

#include <algorithm>
#include <cstring>

#include "platform/backend/sdl/PixelFormats.h"

namespace mg::backend {
namespace {

// A row is `pixel` everywhere outside [left, right); an empty span is a row of one colour.
struct RowShape {
  Uint32 pixel;
  int left, right;
  bool plain() const { return left >= right; }
};

RowShape ShapeOf(const Uint32* row, int w) {
  Uint32 first = row[0], last = row[w - 1];
  int left = 0;
  while (left < w && row[left] == first) ++left;
  if (left == w) return {first, 0, 0};
  int right = w;
  while (row[right - 1] == last) --right;  // stops at `left` at the latest: row[left] != first
  if (first == last) return {first, left, right};
  // The edges differ: the span runs to one of them, whichever leaves it shorter.
  if (w - left <= right) return {first, left, w};
  return {last, 0, right};
}

}  // namespace

std::unique_ptr<BandedPicture> BandedPicture::From(SDL_Renderer* renderer,
                                                   const std::vector<SDL_Surface*>& parts,
                                                   Uint32 textureFormat) {
  if (parts.empty() || !parts[0]) return nullptr;
  SDL_PixelFormat* format = parts[0]->format;
  const int w = parts[0]->w;
  int h = 0;
  for (SDL_Surface* part : parts) {
    if (!part || part->w != w || part->format->format != format->format) return nullptr;
    h += part->h;
  }
  if (format->BytesPerPixel != 4 || w <= 0 || long(w) * h < kMinPixels) return nullptr;
  std::vector<const Uint32*> rowStart;
  rowStart.reserve(size_t(h));
  for (SDL_Surface* part : parts)
    for (int y = 0; y < part->h; ++y)
      rowStart.push_back(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(part->pixels) +
                                                         size_t(y) * part->pitch));
  auto rowAt = [&](int y) { return rowStart[size_t(y)]; };
  std::vector<RowShape> rows(size_t(h), RowShape{});
  for (int y = 0; y < h; ++y) rows[size_t(y)] = ShapeOf(rowAt(y), w);

  // Bands: runs of rows with a span, each as wide as the union of its spans. A row
  // whose span does not meet the band's starts a band of its own.
  struct Span {
    int top, bottom, left, right;
  };
  std::vector<Span> spans;
  std::vector<int> bandOf(size_t(h), -1);
  long kept = 0;
  for (int y = 0; y < h; ++y) {
    const RowShape& r = rows[size_t(y)];
    if (r.plain()) continue;
    bool joins = !spans.empty() && spans.back().bottom == y && r.left < spans.back().right &&
                 r.right > spans.back().left;
    if (joins) {
      Span& s = spans.back();
      s.bottom = y + 1;
      s.left = std::min(s.left, r.left);
      s.right = std::max(s.right, r.right);
    } else {
      spans.push_back({y, y + 1, r.left, r.right});
    }
    bandOf[size_t(y)] = int(spans.size()) - 1;
  }
  for (const Span& s : spans) kept += long(s.bottom - s.top) * (s.right - s.left);
  if (kept * 2 > long(w) * h) return nullptr;

  auto picture = std::unique_ptr<BandedPicture>(new BandedPicture);
  picture->w_ = w;
  picture->h_ = h;
  // Fills: rows of one colour in one band (or none) merge into a rectangle each side of it.
  for (int y = 0; y < h;) {
    int end = y + 1;
    while (end < h && rows[size_t(end)].pixel == rows[size_t(y)].pixel &&
           bandOf[size_t(end)] == bandOf[size_t(y)])
      ++end;
    SDL_Color c{};
    SDL_GetRGB(rows[size_t(y)].pixel, format, &c.r, &c.g, &c.b);
    c.a = 255;
    int band = bandOf[size_t(y)];
    if (band < 0) {
      picture->fills_.push_back({{0, y, w, end - y}, c});
    } else {
      const Span& s = spans[size_t(band)];
      if (s.left > 0) picture->fills_.push_back({{0, y, s.left, end - y}, c});
      if (s.right < w) picture->fills_.push_back({{s.right, y, w - s.right, end - y}, c});
    }
    y = end;
  }
  for (const Span& s : spans) {
    SDL_Rect rect{s.left, s.top, s.right - s.left, s.bottom - s.top};
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, rect.w, rect.h, 32, format->format));
    if (!pixels) return nullptr;
    for (int y = 0; y < rect.h; ++y)
      std::memcpy(static_cast<Uint8*>(pixels->pixels) + size_t(y) * pixels->pitch,
                  rowAt(rect.y + y) + rect.x, size_t(rect.w) * 4);
    TexturePtr texture = MakeTexture(renderer, pixels.get(), textureFormat);
    if (!texture) return nullptr;
    picture->bands_.push_back({rect, std::move(texture)});
  }
  return picture;
}

void BandedPicture::Draw(SDL_Renderer* renderer, int x, int y, SDL_Color color) const {
  DrawList list;
  SDL_Rect area{x, y, w_, h_};
  Record(list, x, y, color, area);
  list.Replay(renderer, area);
}

void BandedPicture::Record(DrawList& list, int x, int y, SDL_Color color, SDL_Rect clip) const {
  if (color.a == 0) return;
  // Blending only where the picture is faded; otherwise every pixel is plainly written.
  SDL_BlendMode mode = color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  for (const Fill& f : fills_)
    list.Fill({f.rect.x + x, f.rect.y + y, f.rect.w, f.rect.h}, Modulate(f.color, color), mode,
              clip);
  for (const Band& b : bands_)
    list.Copy(b.texture.get(), nullptr,
              {float(b.rect.x + x), float(b.rect.y + y), float(b.rect.w), float(b.rect.h)}, color,
              mode, 0, nullptr, SDL_FLIP_NONE, clip);
}

size_t BandedPicture::bytes() const {
  size_t total = sizeof(*this) + fills_.size() * sizeof(Fill) + bands_.size() * sizeof(Band);
  for (const Band& b : bands_) total += size_t(b.rect.w) * b.rect.h * 4;
  return total;
}

}  // namespace mg::backend
