#include "platform/backend/sdl/SpriteCache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif

#include "platform/backend/sdl/PixelFormats.h"
#include "platform/core/Log.h"

namespace mg::backend {
namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Replaces every pixel by `f(r, g, b)` (an SDL_Color whose alpha is ignored), keeping alpha.
template <class F>
void MapColours(SDL_Surface* s, F f) {
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
      SDL_Color c = f(r, g, b);
      row[x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, a);
    }
  }
  SDL_UnlockSurface(s);
}

// Turns the pixels into their luminance, keeping alpha.
void Desaturate(SDL_Surface* s) {
  MapColours(s, [](Uint8 r, Uint8 g, Uint8 b) {
    auto l = Uint8(std::min(255.f, 0.299f * r + 0.587f * g + 0.114f * b));
    return SDL_Color{l, l, l, 255};
  });
}

// Multiplies the colour channels as SDL's colour modulation does while drawing.
void Tint(SDL_Surface* s, uint32_t rgb) {
  const Uint32 tr = rgb >> 16 & 0xFF, tg = rgb >> 8 & 0xFF, tb = rgb & 0xFF;
  MapColours(s, [&](Uint8 r, Uint8 g, Uint8 b) {
    return SDL_Color{Uint8(r * tr / 255), Uint8(g * tg / 255), Uint8(b * tb / 255), 255};
  });
}

}  // namespace

namespace {

bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The opening tag of the root element ("<svg ...>"), or nothing.
std::optional<std::string_view> RootTag(std::string_view svg) {
  for (size_t at = svg.find("<svg"); at != std::string_view::npos; at = svg.find("<svg", at + 1)) {
    size_t after = at + 4;
    if (after < svg.size() && !Space(svg[after]) && svg[after] != '>' && svg[after] != '/')
      continue;  // "<svgfoo"
    size_t end = svg.find('>', after);
    if (end == std::string_view::npos) return std::nullopt;
    return svg.substr(at, end - at + 1);
  }
  return std::nullopt;
}

// The text inside the quotes of attribute `name` of `tag` (whitespace before the name,
// so "stroke-width" is not "width").
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    if (at == 0 || !Space(tag[at - 1])) continue;
    size_t i = at + name.size();
    while (i < tag.size() && Space(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && Space(tag[i])) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    size_t close = tag.find(tag[i], i + 1);
    if (close == std::string_view::npos) return std::nullopt;
    return tag.substr(i + 1, close - i - 1);
  }
  return std::nullopt;
}

// The numbers at the start of `text`, separated by whitespace or commas; stops at anything else.
std::vector<float> Numbers(std::string_view text) {
  std::vector<float> out;
  size_t i = 0;
  while (true) {
    while (i < text.size() && (Space(text[i]) || text[i] == ',')) ++i;
    size_t start = i;
    while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) ||
                               text[i] == '.' || text[i] == '-'))
      ++i;
    if (i == start) return out;
    try {
      out.push_back(std::stof(std::string(text.substr(start, i - start))));
    } catch (...) {
      return out;
    }
  }
}

}  // namespace

std::optional<Rect> SvgViewBox(const std::string& svg) {
  auto tag = RootTag(svg);
  if (!tag) return std::nullopt;
  auto value = Attribute(*tag, "viewBox");
  if (!value) return std::nullopt;
  std::vector<float> v = Numbers(*value);
  if (v.size() < 4 || v[2] <= 0 || v[3] <= 0) return std::nullopt;
  return Rect{v[0], v[1], v[2], v[3]};
}

std::optional<Vec2> SvgSize(const std::string& svg) {
  auto tag = RootTag(svg);
  if (!tag) return std::nullopt;
  auto width = Attribute(*tag, "width"), height = Attribute(*tag, "height");
  if (width && height) {
    // A leading number, whatever unit follows ("12.5px").
    std::vector<float> w = Numbers(*width), h = Numbers(*height);
    if (!w.empty() && !h.empty() && w[0] > 0 && h[0] > 0) return Vec2{w[0], h[0]};
  }
  if (auto vb = SvgViewBox(svg)) return Vec2{vb->w, vb->h};
  return std::nullopt;
}

namespace {

SurfacePtr Rasterize(const std::string& svg, int width, int height) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
  SurfacePtr surface(rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr);
  if (rw) SDL_RWclose(rw);
  return surface;
}

// Art this small (in SVG units) is rasterised once as it loads, to learn whether it is flat.
constexpr float kFlatProbe = 32;

#ifndef __EMSCRIPTEN__
// Art of this many pixels (a screen's background) takes SDL_image tens of milliseconds,
// all before the first frame of its screen can show.
constexpr long kBandedPixels = 1L << 18;

// Whether the root element carries nothing but its size in plain numbers, so that
// its content drawn inside another root looks the same.
bool PlainRoot(std::string_view svg) {
  auto tag = RootTag(svg);
  if (!tag) return false;
  std::string_view rest = tag->substr(4, tag->size() - 5);  // between "<svg" and ">"
  size_t i = 0;
  while (true) {
    while (i < rest.size() && (Space(rest[i]) || rest[i] == '/')) ++i;
    if (i >= rest.size()) return true;
    size_t eq = rest.find('=', i);
    if (eq == std::string_view::npos) return false;
    std::string_view name = rest.substr(i, eq - i);
    while (!name.empty() && Space(name.back())) name.remove_suffix(1);
    size_t open = eq + 1;
    while (open < rest.size() && Space(rest[open])) ++open;
    if (open >= rest.size() || (rest[open] != '"' && rest[open] != '\'')) return false;
    size_t close = rest.find(rest[open], open + 1);
    if (close == std::string_view::npos) return false;
    std::string_view value = rest.substr(open + 1, close - open - 1);
    if (name == "width" || name == "height") {
      if (value.empty() || value.find_first_not_of("0123456789.") != std::string_view::npos)
        return false;
    } else if (name != "xmlns" && name != "xmlns:xlink" && name != "viewBox" &&
               name != "version") {
      return false;
    }
    i = close + 1;
  }
}

// The raster SDL_image would make of `svg` (its `content` inside the root) for
// `width` x `height`, drawn as two bands of rows at once: each band is the same
// drawing seen through a viewBox of its rows. The bands are kept apart (joining
// them would hold a third copy of a screen-sized picture for a moment). Empty
// when the art does not lend itself or a band fails.
std::vector<SurfacePtr> RasterizeInBands(std::string_view svg, const std::string& content,
                                         Rect viewBox, Vec2 size, int width, int height) {
  // SDL_image keeps the aspect: the smaller of the two scales, sizes rounded up.
  float scale = std::min(float(width) / size.x, float(height) / size.y);
  int w = int(std::ceil(size.x * scale)), h = int(std::ceil(size.y * scale));
  if (long(w) * h < kBandedPixels || h < 2 || !PlainRoot(svg)) return {};
  auto band = [&](int top, int rows) {
    std::ostringstream out;
    out.precision(9);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << rows
        << "\" viewBox=\"0 " << top << ' ' << w << ' ' << rows << "\"><g transform=\"scale("
        << scale * size.x / viewBox.w << ' ' << scale * size.y / viewBox.h << ") translate("
        << -viewBox.x << ' ' << -viewBox.y << ")\">" << content << "</g></svg>";
    return Rasterize(out.str(), w, rows);
  };
  int mid = h / 2;
  SurfacePtr upper, lower;
  std::thread helper;
  try {
    helper = std::thread([&] { lower = band(mid, h - mid); });
  } catch (const std::system_error&) {
    return {};  // no second thread: one piece after all
  }
  struct Join {  // also when the upper band throws
    std::thread& t;
    ~Join() {
      if (t.joinable()) t.join();
    }
  } join{helper};
  upper = band(0, mid);
  helper.join();
  if (!upper || !lower || upper->w != w || lower->w != w || upper->h != mid ||
      lower->h != h - mid || upper->format->format != lower->format->format)
    return {};
  std::vector<SurfacePtr> bands;
  bands.push_back(std::move(upper));
  bands.push_back(std::move(lower));
  return bands;
}
#endif

}  // namespace

std::array<float, 4> SliceCuts(float origin, float length, float a, float b, bool whole) {
  std::array<float, 4> out{origin, origin + a, origin + length - b, origin + length};
  if (whole)
    for (float& cut : out) cut = std::round(cut);
  if (out[2] < out[1]) out[1] = out[2] = std::round((out[1] + out[2]) / 2);
  return out;
}

size_t SpriteCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<std::string>()(k.name);
  auto mix = [&h](size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
  mix(size_t(k.w));
  mix(size_t(k.h));
  mix(size_t(k.grey));
  mix(size_t(k.degrees + 360));
  mix(size_t(k.flip));
  mix(size_t(k.stretched));
  mix(size_t(k.tint));
  return h;
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path spritesDir,
                         size_t budgetBytes, Uint32 outputFormat)
    : renderer_(renderer),
      opaqueFormat_(OpaqueFormatFor(outputFormat)),
      alphaFormat_(AlphaFormatFor(outputFormat)),
      dir_(std::move(spritesDir)),
      rasters_(budgetBytes, 4096) {
  LoadSlices();
}

void SpriteCache::LoadSlices() {
  auto text = ReadFile(dir_ / "sprites.json");
  if (!text) return;  // no stretched sprites: every sprite draws plainly
  try {
    auto doc = nlohmann::json::parse(*text);
    for (auto& [name, entry] : doc.items()) {
      if (!entry.contains("slice")) continue;
      auto& s = entry["slice"];
      slices_[name] = {s.at(0).get<float>(), s.at(1).get<float>(), s.at(2).get<float>(),
                       s.at(3).get<float>()};
    }
  } catch (const std::exception& e) {
    slices_.clear();
    Log::Error(std::string("sprites: cannot read ") + (dir_ / "sprites.json").string() + ": " +
               e.what());
  }
}

SpriteCache::Source& SpriteCache::Load(const std::string& name) {
  auto [it, fresh] = sources_.try_emplace(name);
  Source& src = it->second;
  if (!fresh) return src;
  std::filesystem::path path = dir_ / (name + ".svg");
  auto text = ReadFile(path);
  if (!text) {
    Log::Error("sprites: missing sprite '" + name + "' (" + path.string() + ")");
    return src;
  }
  auto size = SvgSize(*text);
  if (!size) {
    Log::Error("sprites: broken sprite '" + name + "': no size in " + path.string());
    return src;
  }
  size_t open = text->find("<svg");
  size_t contentStart = open == std::string::npos ? open : text->find('>', open);
  size_t contentEnd = text->rfind("</svg>");
  if (contentStart != std::string::npos && contentEnd != std::string::npos &&
      contentEnd > contentStart)
    src.content = text->substr(contentStart + 1, contentEnd - contentStart - 1);
  src.viewBox = SvgViewBox(*text).value_or(Rect{0, 0, size->x, size->y});
  src.ok = true;
  src.svg = std::move(*text);
  src.info.size = *size;
  if (auto s = slices_.find(name); s != slices_.end()) src.info.slice = s->second;
  if (!src.info.slice && size->x <= kFlatProbe && size->y <= kFlatProbe) {
    SurfacePtr probe = Rasterize(src.svg, int(std::ceil(size->x)), int(std::ceil(size->y)));
    src.info.flat = FlatColor(probe.get());
  }
  return src;
}

const SpriteInfo* SpriteCache::Info(const std::string& name) {
  Source& src = Load(name);
  return src.ok ? &src.info : nullptr;
}

std::optional<SpriteRaster> SpriteCache::Raster(const std::string& name, int width, int height,
                                                bool grey, bool bandedOk, uint32_t tint,
                                                bool step) {
  if (width <= 0 || height <= 0) return std::nullopt;
  // Keeps a stray huge size from allocating without bound.
  width = std::min(width, kLargestRaster);
  height = std::min(height, kLargestRaster);
  Key key{name, width, height, grey, 0, 0, false, tint};
  if (Entry* e = rasters_.Find(key)) {
    e->step = e->step && step;
    if (e->texture || bandedOk) return e->view();
    // Banded art wanted as a texture after all (stretched, say): rasterised again, kept whole.
  }
  Source& src = Load(name);
  if (!src.ok) return std::nullopt;
  std::vector<SurfacePtr> bands;
#ifndef __EMSCRIPTEN__
  bands = RasterizeInBands(src.svg, src.content, src.viewBox, src.info.size, width, height);
#endif
  if (bands.empty()) bands.push_back(Rasterize(src.svg, width, height));
  return Make(key, src, std::move(bands), bandedOk, step);
}

namespace {

// An SVG document of `boxW` x `boxH` pixels holding `content` (drawn in `viewBox`)
// stretched to `width` x `height`, mirrored as asked and turned clockwise by
// `degrees` about the box's centre.
std::string Arranged(const std::string& content, const Rect& vb, int width, int height,
                     int degrees, bool flipX, bool flipY, int boxW, int boxH) {
  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << boxW << "\" height=\"" << boxH
      << "\" viewBox=\"0 0 " << boxW << ' ' << boxH << "\">";
  // Centre, turn, stretch (mirrored if asked), then the original centred on the origin.
  svg << "<g transform=\"translate(" << boxW / 2.0 << ' ' << boxH / 2.0 << ") rotate(" << degrees
      << ") scale(" << (flipX ? -1 : 1) * width / vb.w << ' ' << (flipY ? -1 : 1) * height / vb.h
      << ") translate(" << -(vb.x + vb.w / 2) << ' ' << -(vb.y + vb.h / 2) << ")\">" << content
      << "</g></svg>";
  return svg.str();
}

}  // namespace

std::optional<SpriteRaster> SpriteCache::StretchedRaster(const std::string& name, int width,
                                                         int height, bool grey,
                                                         uint32_t tint) {
  if (width <= 0 || height <= 0) return std::nullopt;
  width = std::min(width, kLargestRaster);
  height = std::min(height, kLargestRaster);
  Key key{name, width, height, grey, 0, 0, true, tint};
  if (Entry* e = rasters_.Find(key)) return e->view();
  Source& src = Load(name);
  if (!src.ok) return std::nullopt;
  std::vector<SurfacePtr> whole;
  whole.push_back(Rasterize(
      Arranged(src.content, src.viewBox, width, height, 0, false, false, width, height), width,
      height));
  return Make(key, src, std::move(whole));
}

std::optional<SpriteRaster> SpriteCache::RotatedRaster(const std::string& name, int width,
                                                       int height, int degrees, bool flipX,
                                                       bool flipY) {
  if (width <= 0 || height <= 0) return std::nullopt;
  const Key key = RotatedKey(name, width, height, degrees, flipX, flipY);
  width = key.w, height = key.h;
  if (Entry* e = rasters_.Find(key)) return e->view();
  Source& src = Load(name);
  if (!src.ok) return std::nullopt;
  double rad = degrees * 3.14159265358979323846 / 180.0;
  double c = std::abs(std::cos(rad)), s = std::abs(std::sin(rad));
  // One spare pixel on each side for the anti-aliased edge.
  int w = int(std::ceil(width * c + height * s - 1e-3)) + 2;
  int h = int(std::ceil(width * s + height * c - 1e-3)) + 2;
  std::vector<SurfacePtr> whole;
  whole.push_back(Rasterize(
      Arranged(src.content, src.viewBox, width, height, degrees, flipX, flipY, w, h), w, h));
  // Only what shows is kept: turned art has see-through corners, rounded art more so.
  SDL_Rect shows{0, 0, w, h};
  SurfacePtr full;  // what the part kept looks into, until it is made a texture
  if (whole[0] && whole[0]->w == w && whole[0]->h == h && whole[0]->format->BytesPerPixel == 4 &&
      !SDL_MUSTLOCK(whole[0])) {
    SDL_Surface* s = whole[0].get();
    const SDL_Rect part = ShowingPart(s->pixels, s->pitch, w, h, s->format->Amask);
    SurfacePtr view;
    const bool saves = int64_t(part.w) * part.h * 8 <= int64_t(w) * h * 7;
    if (part.w > 0 && saves)  // nothing showing (or no alpha): kept whole
      view.reset(SDL_CreateRGBSurfaceWithFormatFrom(
          static_cast<Uint8*>(s->pixels) + size_t(part.y) * s->pitch + size_t(part.x) * 4,
          part.w, part.h, 32, s->pitch, s->format->format));
    if (view) {
      full = std::move(whole[0]);
      whole[0] = std::move(view);
      shows = part;
    }
  }
  // Art held still at one angle seldom comes back to it once it moves on (a tile settling
  // in a pile): its raster goes as soon as a step would.
  auto made = Make(key, src, std::move(whole), false, true);
  if (made && (shows.w != w || shows.h != h)) {
    // Made of the part: it is placed as the whole raster was.
    Entry* e = rasters_.Find(key);
    e->w = w, e->h = h, e->shows = shows;
    return e->view();
  }
  return made;
}

void SpriteCache::ReleaseRotated(const std::string& name, int width, int height, int degrees,
                                 bool flipX, bool flipY, uint64_t frame) {
  rasters_.EraseIfOlderThan(RotatedKey(name, width, height, degrees, flipX, flipY), frame);
}

SpriteCache::Key SpriteCache::RotatedKey(const std::string& name, int width, int height,
                                         int degrees, bool flipX, bool flipY) {
  const int flip = (flipX ? 1 : 0) | (flipY ? 2 : 0);
  return Key{
      name, std::min(width, kLargestRaster), std::min(height, kLargestRaster), false, degrees,
      flip};
}

std::optional<SpriteRaster> SpriteCache::Make(const Key& key, Source& src,
                                              std::vector<SurfacePtr> bands, bool bandedOk,
                                              bool step) {
  std::vector<SDL_Surface*> rows;
  int h = 0;
  for (const SurfacePtr& band : bands) {
    if (!band || band->w <= 0 || band->h <= 0) {
      Log::Error("sprites: broken sprite '" + key.name + "': " + IMG_GetError());
      src.ok = false;
      return std::nullopt;
    }
    rows.push_back(band.get());
    h += band->h;
  }
  if (rows.empty()) return std::nullopt;
  const int w = rows[0]->w;
  if (key.grey)
    for (SDL_Surface* band : rows) Desaturate(band);
  if (key.tint != kUntinted)
    for (SDL_Surface* band : rows) Tint(band, key.tint);
  bool opaque = std::all_of(rows.begin(), rows.end(), IsOpaque);
  // Read before the texture is made: that may reorder the pixels' channels in place.
  std::optional<SDL_Color> middle;
  bool middleRowsAlike = false, edgesAlike = false;
  if (src.info.slice && rows.size() == 1) {
    const SpriteSlice& sl = *src.info.slice;
    const float ax = w / src.info.size.x, ay = h / src.info.size.y;
    const auto x = SliceCuts(0, float(w), sl.left * ax, sl.right * ax, true);
    const auto y = SliceCuts(0, float(h), sl.top * ay, sl.bottom * ay, true);
    const int x1 = int(x[1]), x2 = int(x[2]), y1 = int(y[1]), y2 = int(y[2]);
    const SDL_Rect piece{x1, y1, x2 - x1, y2 - y1};
    middle = FlatColor(rows[0], piece);
    middleRowsAlike = middle || RowsAlike(rows[0], piece);
    auto empty = [](SDL_Rect r) { return r.w <= 0 || r.h <= 0; };
    auto across = [&](SDL_Rect r) { return empty(r) || RowsAlike(rows[0], r); };
    auto down = [&](SDL_Rect r) { return empty(r) || ColumnsAlike(rows[0], r); };
    edgesAlike = across({x1, 0, x2 - x1, y1}) && across({x1, y2, x2 - x1, h - y2}) &&
                 down({0, y1, x1, y2 - y1}) && down({x2, y1, w - x2, y2 - y1});
  }
  src.info.opaque = src.info.opaque.value_or(true) && opaque;
  if (opaque && bandedOk) {
    if (auto banded = BandedPicture::From(renderer_, rows, opaqueFormat_)) {
      size_t cost = banded->bytes();
      return rasters_
          .Insert(key,
                  Entry{nullptr, std::move(banded), w, h, true, std::nullopt, false, false, step},
                  cost)
          .view();
    }
  }
  TexturePtr texture = MakeTexture(renderer_, rows, opaque ? opaqueFormat_ : alphaFormat_);
  if (!texture) {
    Log::Error("sprites: cannot make a texture of '" + key.name + "': " + SDL_GetError());
    src.ok = false;
    return std::nullopt;
  }
  SDL_SetTextureBlendMode(texture.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return rasters_
      .Insert(key,
              Entry{std::move(texture), nullptr, w, h, opaque, middle, middleRowsAlike, edgesAlike,
                    step},
              size_t(w) * h * 4)
      .view();
}

}  // namespace mg::backend
