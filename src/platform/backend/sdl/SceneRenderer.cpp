#include "platform/backend/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/backend/sdl/AssetPaths.h"
#include "platform/backend/sdl/PixelFormats.h"
#include "platform/ui/Ui.h"
#include "platform/world/World.h"

namespace mg::backend {
namespace {

constexpr float kSpriteUnitsPerWorldUnit = 100;

// Clamping comes first so that values outside 0 to 1 saturate instead of wrapping in the cast to
// Uint8. For example 0.5 gives 127.5, which rounds to 128.
Uint8 Channel(float v) { return Uint8(std::lround(math::Clamp01(v) * 255.f)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Text is rendered in its own colour: tinting white text costs SDL a slow per-pixel path.
uint32_t Rgb(SDL_Color c) { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }

// Edges rounded one by one so that neighbouring pieces meet without gaps.
SDL_Rect PixelRect(Rect r) {
  // With x = 0.4 and w = 10.3 the edges 0.4 and 10.7 become 0 and 11. A neighbour starting at 10.7
  // also starts at 11, whereas rounding the width by itself would give 10 and leave a gap.
  int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
  int x1 = int(std::lround(r.x + r.w)), y1 = int(std::lround(r.y + r.h));
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_FRect ToF(SDL_Rect r) { return {float(r.x), float(r.y), float(r.w), float(r.h)}; }

// Shared edges count as inside, so a rectangle contains itself.
bool Contains(SDL_Rect outer, SDL_Rect inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Budgets of the caches for an output of this many pixels: the largest
// screen's art (a full-screen background, cards and icons) fits a few times over.
// Turned pictures have the room of two screens: a board of some hundred tilted tiles
// (Quick Search) must fit, or they would be turned again every frame.
constexpr size_t kSpriteScreens = 5, kComposedScreens = 2, kTextScreens = 1, kTurnedScreens = 2;
constexpr size_t kMinBudget = size_t(4) << 20;
// See-through fills of this many pixels are copied from strips of their colour, this high.
constexpr int kStripFillPixels = 1 << 16, kStripRows = 32;
// Frames (two seconds at 60 fps) that art may stay off the screen and still be kept.
constexpr uint64_t kUnusedFrames = 120;

// Four bytes per pixel: 1920 x 1080 with 5 screens gives 41,472,000 bytes, while a 320 x 240
// output falls back to the 4 MiB minimum. The casts come before the multiplication so that it runs
// in size_t rather than int.
size_t Budget(int width, int height, size_t screens) {
  return std::max(kMinBudget, size_t(width) * size_t(height) * 4 * screens);
}

// Objects whose scale is animating would ask for a new raster every frame;
// their rasters come in steps of half an octave, the nearest, and are scaled the rest of
// the way. Finer steps held a popup's scale-in as a score of rasters of every piece; and
// rounding up, an overshoot just past the resting size took a step of twice its pixels.
float RasterScale(float exact, bool animating) {
  if (!animating || exact <= 0) return exact;
  return std::exp2(std::round(std::log2(exact) * 2) / 2);
}

// Turns of less than half a degree are drawn straight; others in whole
// degrees, each raster turned by the SVG rasteriser itself.
int WholeDegrees(float angle) {
  // The result lies between -179 and 180: -190 becomes 170, -180 becomes 180, and 359.7 rounds to
  // 360 and then becomes 0.
  int d = int(std::lround(std::fmod(angle, 360.f)));
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

int RasterPixels(float units, float scale) {
  // The 0.05 forgives float noise: 100.02 stays 100 pixels, while 100.3 still rounds up to 101. At
  // least one pixel is returned, so a tiny sprite still asks for a valid raster.
  return std::max(1, int(std::ceil(units * scale - 0.05f)));
}

TextHAlign HAlignOf(TextAlign a) {
  switch (a) {
    case TextAlign::UpperLeft:
    case TextAlign::MiddleLeft:
    case TextAlign::LowerLeft:
      return TextHAlign::Left;
    case TextAlign::UpperRight:
    case TextAlign::MiddleRight:
    case TextAlign::LowerRight:
      return TextHAlign::Right;
    default:
      return TextHAlign::Center;
  }
}

// 0 top, 1 middle, 2 bottom.
int VAlignOf(TextAlign a) {
  switch (a) {
    case TextAlign::UpperLeft:
    case TextAlign::UpperCenter:
    case TextAlign::UpperRight:
      return 0;
    case TextAlign::LowerLeft:
    case TextAlign::LowerCenter:
    case TextAlign::LowerRight:
      return 2;
    default:
      return 1;
  }
}

// Tells apart what a text request draws, for the turned copies kept of it.
uint64_t ContentOf(const TextRequest& r) {
  uint64_t h = std::hash<std::string>()(r.text);
  for (uint64_t v : {uint64_t(r.pixelSize), uint64_t(r.bold), uint64_t(r.wrapWidth),
                     uint64_t(r.align), uint64_t(r.fitWidth), uint64_t(r.fitHeight), uint64_t(r.rgb)})
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

// Large pictures have mappings of their own, given back as they go; what released art leaves
// in the heap is free space between live blocks, which glibc keeps until asked.
void ReturnFreedHeap() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace

size_t SceneRenderer::ComposedHash::operator()(const ComposedKey& k) const {
  size_t h = std::hash<std::string>()(k.sprite);
  for (int v : {k.w, k.h, k.rasterW, k.rasterH, int(k.grey), int(k.tint), int(k.ring)})
    h ^= size_t(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::filesystem::path assetsDir,
                             Uint32 outputFormat)
    : renderer_(renderer),
      outputFormat_(outputFormat ? outputFormat : OutputFormatOf(renderer)),
      composed_(Budget(int(kCanvasWidth), int(kCanvasHeight), kComposedScreens), 2048),
      turned_(Budget(int(kCanvasWidth), int(kCanvasHeight), kTurnedScreens), 4096),
      sprites_(renderer, (assetsDir.empty() ? AssetsDir() : assetsDir) / "sprites",
               Budget(int(kCanvasWidth), int(kCanvasHeight), kSpriteScreens), outputFormat_),
      texts_(renderer, (assetsDir.empty() ? AssetsDir() : assetsDir) / "fonts",
             Budget(int(kCanvasWidth), int(kCanvasHeight), kTextScreens)) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_RendererInfo info{};
  softwareOutput_ =
      SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  SurfacePtr pixel(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888));
  if (pixel) {
    SDL_FillRect(pixel.get(), nullptr, 0xffffffffu);
    white_ = MakeTexture(renderer_, pixel.get(), AlphaFormatFor(outputFormat_));
    if (white_) SDL_SetTextureBlendMode(white_.get(), SDL_BLENDMODE_BLEND);
  }
}

void SceneRenderer::ManageCaches(const Engine& engine, int width, int height) {
  if (width != budgetW_ || height != budgetH_) {
    budgetW_ = width, budgetH_ = height;
    sprites_.SetBudget(Budget(width, height, kSpriteScreens));
    composed_.SetBudget(Budget(width, height, kComposedScreens));
    turned_.SetBudget(Budget(width, height, kTurnedScreens));
    texts_.SetBudget(Budget(width, height, kTextScreens));
  }
  sprites_.BeginFrame(frame_);
  composed_.SetStamp(frame_);
  turned_.SetStamp(frame_);
  texts_.BeginFrame(frame_);
  const Scene* scene = engine.activeScene();
  if (scene != scene_) {
    scene_ = scene;
    sceneFrame_ = frame_;
    releasePending_ = true;
  }
}

bool SceneRenderer::Draw(const Engine& engine, int width, int height) {
  // Art let go of below stays alive until the frame is on the output.
  DeferTextureDestruction keepAlive;
  // Counted per drawn frame as well, so that a benchmark redrawing one engine frame still moves.
  frame_ = std::max(frame_ + 1, engine.frameCount());
  if (frame_ % 600 == 0)
    std::erase_if(motion_, [this](const auto& m) {
      return frame_ - std::max({m.second.angle.seen, m.second.scale.seen, m.second.size.seen,
                                m.second.tint.seen}) > 600;
    });
  ManageCaches(engine, width, height);
  box_ = FitCanvas(float(width), float(height));
  canvasArea_ = PixelRect(box_.area());
  output_ = {0, 0, width, height};
  clip_ = output_;
  list_.Clear();

  // Nothing is drawn below the topmost opaque full-canvas image.
  std::vector<GameObject*> order = ui::DrawOrder(engine);
  size_t first = order.size();
  while (first > 0 && !CoversCanvas(*order[first - 1])) --first;
  bool covered = first > 0;
  if (covered) --first;
  ClearBackground(width, height, covered);
  if (!covered) DrawWorld(engine);

  for (size_t i = first; i < order.size(); ++i) {
    GameObject* obj = order[i];
    Image* image = obj->GetComponent<Image>();
    Text* text = obj->GetComponent<Text>();
    if (!image && !text) continue;
    if (!SetClip(box_.ToOutput(ui::ClipRect(*obj)))) continue;
    Tint tint{{255, 255, 255, 255}, false};
    if (Button* b = obj->GetComponent<Button>(); b && b->enabled) {
      if (!b->interactable) {
        tint.grey = true;
      } else if (b->pressed) {
        tint.color = {209, 209, 209, 255};
      }
    }
    for (auto& c : obj->components()) {
      if (!c->enabled) continue;
      if (auto* img = dynamic_cast<Image*>(c.get())) DrawImage(*img, tint);
      if (auto* txt = dynamic_cast<Text*>(c.get())) DrawText(*txt, tint);
    }
  }
  const bool drew = Show(width, height);
  const size_t held = HeldBytes();
  // Art off the screen for a while goes: a game that shows new pictures every round
  // would otherwise hold every round's until the budgets are full.
  if (frame_ > kUnusedFrames) {
    const uint64_t since = frame_ - kUnusedFrames;
    sprites_.ReleaseUnusedSince(since);
    composed_.EraseOlderThan(since);
    turned_.EraseOlderThan(since);
    texts_.ReleaseUnusedSince(since);
  }
  // The steps that scaling art went through go once it has moved on from them (a popup
  // scaling in would otherwise hold every step's rasters of every piece as it settles).
  if (frame_ > kStepFrames) {
    sprites_.ReleaseStepsUnusedSince(frame_ - kStepFrames);
    texts_.ReleaseStepsUnusedSince(frame_ - kStepFrames);
  }
  if (releasePending_) {
    // The new screen's first frame has touched all it shows; the rest belongs to the old one.
    releasePending_ = false;
    inkScratch_.reset();
    inkScratchW_ = inkScratchH_ = 0;
    inkPixels_ = {};
    sprites_.ReleaseUnusedSince(sceneFrame_);
    composed_.EraseOlderThan(sceneFrame_);
    turned_.EraseOlderThan(sceneFrame_);
    texts_.ReleaseUnusedSince(sceneFrame_);
  }
  if (HeldBytes() < held) ReturnFreedHeap();
  return drew;
}

size_t SceneRenderer::HeldBytes() const {
  return sprites_.rasterBytes() + composed_.cost() + turned_.cost() + texts_.textureBytes();
}

bool SceneRenderer::Show(int width, int height) {
  std::vector<SDL_Rect> areas;
  if (!incremental_ || invalid_ || width != shownW_ || height != shownH_) {
    areas.push_back(output_);
  } else {
    areas = list_.ChangesSince(shown_);
  }
  invalid_ = false;
  shownW_ = width, shownH_ = height;
  redrawnPixels_ = 0;
  for (SDL_Rect area : areas) {
    area = Intersection(area, output_);
    if (area.w <= 0 || area.h <= 0) continue;
    list_.Replay(renderer_, area);
    redrawnPixels_ += int64_t(area.w) * area.h;
  }
  shown_.swap(list_);
  return redrawnPixels_ > 0;
}

void SceneRenderer::ClearBackground(int width, int height, bool covered) {
  const SDL_Rect& a = canvasArea_;
  SDL_Rect bars[4] = {{0, 0, width, a.y},
                      {0, a.y + a.h, width, height - (a.y + a.h)},
                      {0, a.y, a.x, a.h},
                      {a.x + a.w, a.y, width - (a.x + a.w), a.h}};
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) list_.Fill(bar, kBarColor, SDL_BLENDMODE_NONE, output_);
  if (covered) return;
  Camera* camera = Camera::main();
  SDL_Color bg = ToSdl(camera ? camera->backgroundColor : Camera().backgroundColor);
  bg.a = 255;
  list_.Fill(canvasArea_, bg, SDL_BLENDMODE_NONE, output_);
}

bool SceneRenderer::CoversCanvas(const GameObject& obj) {
  const Image* img = obj.GetComponent<Image>();
  if (!img || !img->enabled || img->sprite.empty() || img->preserveAspect) return false;
  if (img->type == ImageType::Filled && img->fillAmount < 1) return false;
  if (Channel(img->color.a) != 255 || WholeDegrees(-obj.rotation()) != 0) return false;
  const SpriteInfo* info = sprites_.Info(img->sprite);
  if (!info || !info->opaque.value_or(false)) return false;
  SDL_Rect full = PixelRect(box_.ToOutput(ui::CanvasRect(obj)));
  SDL_Rect clip = Intersection(PixelRect(box_.ToOutput(ui::ClipRect(obj))), canvasArea_);
  return Contains(full, canvasArea_) && SDL_RectEquals(&clip, &canvasArea_);
}

void SceneRenderer::DrawWorld(const Engine& engine) {
  auto renderers = world::DrawOrder(engine);
  if (renderers.empty()) return;
  // The bars are already painted, so sprites reaching past the canvas edge must be cut off there.
  SetClip(box_.area());
  CameraView view = CameraView::Main();
  for (WorldRenderer* r : renderers) {
    if (auto* s = dynamic_cast<SpriteRenderer*>(r)) DrawSprite(*s, view);
    if (auto* t = dynamic_cast<TextMesh*>(r)) DrawTextMesh(*t, view);
  }
}

bool SceneRenderer::SetClip(Rect outputRect) {
  SDL_Rect clip = Intersection(PixelRect(outputRect), canvasArea_);
  if (clip.w <= 0 || clip.h <= 0) return false;
  clip_ = clip;
  return true;
}

void SceneRenderer::DrawTexture(SDL_Texture* tex, const SDL_Rect* src, const SDL_FRect& dest,
                                SDL_Color color, float angle, const SDL_FPoint* center,
                                SDL_RendererFlip flip) {
  if (!tex || color.a == 0 || dest.w <= 0 || dest.h <= 0) return;
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(tex, &mode);
  // Opaque art is copied; faded or turned, it needs blending after all.
  bool blendOnce = mode == SDL_BLENDMODE_NONE && (color.a < 255 || angle != 0);
  if (recording_) {
    // SDL's software renderer draws at the whole pixels it truncates the rectangle to: a
    // picture that moves by less than that draws the same command, and is not drawn again.
    // SDL turns about the middle of the rectangle it was given, before truncating it.
    SDL_FRect at = dest;
    SDL_FPoint pivot = center ? *center : SDL_FPoint{dest.w / 2, dest.h / 2};
    if (softwareOutput_)
      at = {std::trunc(dest.x), std::trunc(dest.y), std::trunc(dest.w), std::trunc(dest.h)};
    const bool turned = angle != 0 || flip != SDL_FLIP_NONE;
    list_.Copy(tex, src, at, color, blendOnce ? SDL_BLENDMODE_BLEND : mode, angle,
               turned ? &pivot : nullptr, flip, clip_);
    return;
  }
  SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(tex, color.a);
  if (blendOnce) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  if (angle == 0 && flip == SDL_FLIP_NONE) {
    SDL_RenderCopyF(renderer_, tex, src, &dest);
  } else {
    SDL_RenderCopyExF(renderer_, tex, src, &dest, double(angle), center, flip);
  }
  if (blendOnce) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
}

void SceneRenderer::FillRect(SDL_Rect dest, SDL_Color color, float angle) {
  if (color.a == 0 || dest.w <= 0 || dest.h <= 0) return;
  if (angle != 0) {
    DrawTexture(white_.get(), nullptr, ToF(dest), color, angle, nullptr, SDL_FLIP_NONE);
    return;
  }
  if (color.a < 255 && int64_t(dest.w) * dest.h >= kStripFillPixels) {
    // A large see-through fill (a dim layer): SDL blends a fill pixel by pixel, but an
    // opaque picture under a constant alpha two pixels at a time. Strips of the colour
    // are copied down the rectangle.
    const uint64_t key = uint64_t(Rgb(color)) << 32 | uint32_t(dest.w);
    auto it = strips_.find(key);
    if (it == strips_.end()) {
      if (strips_.size() >= 4) strips_.clear();
      SurfacePtr strip(SDL_CreateRGBSurfaceWithFormat(0, dest.w, kStripRows, 32,
                                                      OpaqueFormatFor(outputFormat_)));
      TexturePtr t;
      if (strip) {
        SDL_FillRect(strip.get(), nullptr, SDL_MapRGB(strip->format, color.r, color.g, color.b));
        t = MakeTexture(renderer_, strip.get(), OpaqueFormatFor(outputFormat_));
      }
      if (t) SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
      it = strips_.emplace(key, std::move(t)).first;
    }
    if (SDL_Texture* t = it->second.get()) {
      for (int y = dest.y; y < dest.y + dest.h; y += kStripRows) {
        SDL_Rect src{0, 0, dest.w, std::min(kStripRows, dest.y + dest.h - y)};
        DrawTexture(t, &src, ToF({dest.x, y, src.w, src.h}), {255, 255, 255, color.a}, 0,
                    nullptr, SDL_FLIP_NONE);
      }
      return;
    }
  }
  list_.Fill(dest, color, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, clip_);
}

template <class Paint>
TexturePtr SceneRenderer::RenderToTexture(int w, int h, Uint32 format, Paint&& draw,
                                          SDL_Color clear) {
  TexturePtr t(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h));
  if (!t) return t;
  if (SDL_SetRenderTarget(renderer_, t.get()) != 0) return nullptr;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
  // What `draw` draws goes into the texture now, not into the frame's list.
  recording_ = false;
  draw();
  recording_ = true;
  SDL_SetRenderTarget(renderer_, nullptr);
  StampPixels(t.get());
  return t;
}

template <class Paint>
TexturePtr SceneRenderer::RenderInk(SDL_Rect& box, Uint32 format, Paint&& draw,
                                    SDL_Color clear) {
  if (SDL_BYTESPERPIXEL(format) != 4 || box.w > kInkScratchSide || box.h > kInkScratchSide)
    return RenderToTexture(box.w, box.h, format, draw, clear);
  // Grown to the largest picture asked for.
  if (!inkScratch_ || inkScratchFormat_ != format || box.w > inkScratchW_ ||
      box.h > inkScratchH_) {
    inkScratchW_ = std::max(inkScratchW_, box.w), inkScratchH_ = std::max(inkScratchH_, box.h);
    inkScratch_.reset(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET,
                                        inkScratchW_, inkScratchH_));
    inkScratchFormat_ = format;
  }
  if (!inkScratch_ || SDL_SetRenderTarget(renderer_, inkScratch_.get()) != 0) {
    inkScratch_.reset();
    return RenderToTexture(box.w, box.h, format, draw, clear);
  }
  const SDL_Rect area{0, 0, box.w, box.h};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderFillRect(renderer_, &area);
  recording_ = false;
  draw();
  recording_ = true;
  const size_t pixels = size_t(box.w) * box.h;
  if (inkPixels_.size() < 2 * pixels) inkPixels_.resize(2 * pixels);
  Uint32* argb = inkPixels_.data();
  const int read =
      SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, argb, box.w * 4);
  SDL_SetRenderTarget(renderer_, nullptr);
  if (read != 0) return nullptr;
  SDL_Rect shows = ShowingPart(argb, box.w * 4, box.w, box.h, 0xFF000000u);
  if (shows.w == 0) shows = {0, 0, 1, 1};  // nothing shows: one see-through pixel
  const int x0 = shows.x, y0 = shows.y, w = shows.w, h = shows.h;
  Uint32* part = argb + pixels;
  TexturePtr ink(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, w, h));
  if (!ink ||
      SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, argb + size_t(y0) * box.w + x0,
                        box.w * 4, format, part, w * 4) != 0 ||
      SDL_UpdateTexture(ink.get(), nullptr, part, w * 4) != 0)
    return nullptr;
  StampPixels(ink.get());
  box = {box.x + x0, box.y + y0, w, h};
  return ink;
}

template <class Upright>
bool SceneRenderer::DrawTurnedTexture(const GameObject& obj, int slot, Upright&& upright,
                                      uint64_t content, SDL_Rect dest, SDL_Color color,
                                      float angle, SDL_FPoint center, const SDL_Color* ink) {
  if (color.a == 0 || dest.w <= 0 || dest.h <= 0) return false;
  // Whole degrees, as art is turned: a picture is turned again once per degree it moves by, and
  // a body at rest in the physics world, which still stirs by hundredths of one, not at all.
  angle = float(WholeDegrees(angle));
  if (angle == 0) {
    if (SDL_Texture* tex = upright())
      DrawTexture(tex, nullptr, ToF(dest), color, 0, nullptr, SDL_FLIP_NONE);
    return false;
  }
  // The kept picture is turned about its own middle, so that it serves wherever the picture
  // moves; it is placed where turning about `center` takes that middle, to the nearest pixel.
  // Its colour goes into the kept copy too: SDL copies a picture under a colour or an alpha
  // pixel by pixel, and plain ones many times faster.
  const uint32_t rgba =
      uint32_t(color.r) << 24 | uint32_t(color.g) << 16 | uint32_t(color.b) << 8 | color.a;
  const TurnKey want{content, angle, dest.w, dest.h, rgba};
  const uint64_t key = obj.id() * 4 + uint64_t(slot);
  Turned* t = turned_.Find(key);
  bool turning = false;  // a copy made now serves only until the next few degrees
  if (t && t->made != want) {
    // While the picture keeps turning (a chicken turning to where it runs), the kept copy
    // serves until it lags a few degrees behind; one that turns faster than that a frame SDL
    // turns as it draws. Once it holds still it is turned exactly again.
    auto apart = [](const TurnKey& a, const TurnKey& b) {
      return a.content != b.content || a.w != b.w || a.h != b.h || a.color != b.color
                 ? 360.f
                 : std::abs(std::remainder(a.angle - b.angle, 360.f));
    };
    const bool changing = t->asked != want && t->missed + 1 == frame_;
    const float step = apart(t->asked, want);
    t->asked = want, t->missed = frame_;
    if (changing && apart(t->made, want) <= kTurnLag) {
      angle = t->made.angle;
    } else if (changing && step > kTurnLag) {
      if (SDL_Texture* tex = upright())
        DrawTexture(tex, nullptr, ToF(dest), color, angle, &center, SDL_FLIP_NONE);
      return false;
    } else {
      turning = changing;
      t = nullptr;
    }
  }
  const double rad = double(angle) * 3.14159265358979323846 / 180.0;
  const double c = std::cos(rad), s = std::sin(rad);
  const bool make = !t;
  if (make) {
    SDL_Texture* tex = upright();
    if (!tex) return false;
    // The copy it replaces goes first, so that its memory can serve the new one.
    turned_.Erase(key);
    // The turned rectangle's bounds, a pixel wider all round for the smoothed edge.
    SDL_Rect box = TurnedBounds({0, 0, float(dest.w), float(dest.h)},
                                {dest.w / 2.f, dest.h / 2.f}, angle, 1);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(tex, &mode);
    // Copied as SDL turns it, alpha and all; the frame blends it as it would have. SDL copies
    // a turned picture's alpha through a turned mask and three passes; pixels of one colour
    // (text) are blended once onto that colour made clear, which gives the same pixels.
    SDL_Color clear{0, 0, 0, 0};
    if (ink) {
      clear = Modulate(*ink, color);
      clear.a = 0;
    }
    auto paint = [&] {
      SDL_SetTextureBlendMode(tex, ink ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
      SDL_SetTextureAlphaMod(tex, color.a);
      SDL_FRect at{float(-box.x), float(-box.y), float(dest.w), float(dest.h)};
      SDL_RenderCopyExF(renderer_, tex, nullptr, &at, double(angle), nullptr, SDL_FLIP_NONE);
      SDL_SetTextureBlendMode(tex, mode);
    };
    // A copy that is kept (the picture holds still) keeps only what shows: the corners of a
    // turned rectangle, and the margins of text, are see-through.
    const Uint32 format = AlphaFormatFor(outputFormat_);
    TexturePtr turned = turning ? RenderToTexture(box.w, box.h, format, paint, clear)
                                : RenderInk(box, format, paint, clear);
    if (!turned) {
      DrawTexture(tex, nullptr, ToF(dest), color, angle, &center, SDL_FLIP_NONE);
      return false;
    }
    SDL_SetTextureBlendMode(turned.get(), SDL_BLENDMODE_BLEND);
    t = &turned_.Insert(key, Turned{want, want, frame_, std::move(turned), box},
                        size_t(box.w) * box.h * 4);
  }
  // Where the middle goes, turned about the centre.
  const double dx = dest.w / 2.0 - center.x, dy = dest.h / 2.0 - center.y;
  const double x = dest.x + center.x + dx * c - dy * s - dest.w / 2.0;
  const double y = dest.y + center.y + dx * s + dy * c - dest.h / 2.0;
  DrawTexture(t->texture.get(), nullptr,
              ToF({int(std::lround(x)) + t->box.x, int(std::lround(y)) + t->box.y, t->box.w,
                   t->box.h}),
              {255, 255, 255, 255}, 0, nullptr, SDL_FLIP_NONE);
  return make;
}

namespace {

SDL_Color Shade(Color c, SDL_Color tint, bool grey) {
  // Grey replaces the colour by its weighted brightness and keeps its alpha. The tint is then
  // multiplied in with integer division, so 128 under a tint of 209 gives 104; the tint's own
  // alpha is not used.
  if (grey) {
    float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    c = {l, l, l, c.a};
  }
  return {Uint8(Channel(c.r) * tint.r / 255), Uint8(Channel(c.g) * tint.g / 255),
          Uint8(Channel(c.b) * tint.b / 255), Channel(c.a)};
}

SDL_Color Placeholder(Uint8 alpha) {
  SDL_Color c = SceneRenderer::kMissingColor;
  // The placeholder fades with the object but stays slightly see-through: alpha 255 gives 220 and
  // 128 gives 110.
  c.a = Uint8(alpha * 220 / 255);
  return c;
}

}  // namespace

void SceneRenderer::DrawImage(const Image& img, Tint tint) {
  const GameObject& obj = img.gameObject();
  Rect r = box_.ToOutput(ui::CanvasRect(obj));
  SDL_Color color = Shade(img.color, tint.color, tint.grey);
  if (color.a == 0 || r.w <= 0 || r.h <= 0) return;
  float fill = img.type == ImageType::Filled ? math::Clamp01(img.fillAmount) : 1.f;
  if (fill <= 0) return;
  float angle = -obj.rotation();
  Vec3 scale = obj.lossyScale();
  SDL_Rect full = PixelRect(r);
  SDL_Rect shown = full;
  shown.w = int(std::lround(r.x + r.w * fill)) - shown.x;
  if (img.sprite.empty()) {
    FillRect(shown, color, angle);
    return;
  }
  const SpriteInfo* info = sprites_.Info(img.sprite);
  if (!info) {
    FillRect(shown, Placeholder(color.a), angle);
    return;
  }
  if (info->slice && !img.preserveAspect) {
    SDL_Rect kept = clip_;
    if (fill < 1) {
      SDL_Rect narrowed = Intersection(clip_, shown);
      if (narrowed.w <= 0 || narrowed.h <= 0) return;
      clip_ = narrowed;
    }
    // Art whose rectangle grows or shrinks (a mark ringing what was tapped) would be put
    // together again at every size.
    const bool scaling = Scaling(obj, scale), resizing = Resizing(obj, r);
    DrawSliced(obj, img.sprite, *info, r,
               {box_.scale * std::abs(scale.x), box_.scale * std::abs(scale.y)},
               scaling || resizing, {color, tint.grey}, angle);
    clip_ = kept;
    return;
  }
  Rect d = r;
  Vec2 natural = info->size;
  if (img.preserveAspect) {
    float k = std::min(r.w / natural.x, r.h / natural.y);
    d = {r.x + (r.w - natural.x * k) / 2, r.y + (r.h - natural.y * k) / 2, natural.x * k,
         natural.y * k};
  }
  int degrees = WholeDegrees(angle);
  if (degrees == 0) angle = 0;
  // A turned, partly filled picture turns about its whole rectangle: that is the raster path's.
  if (info->flat && !tint.grey && (fill >= 1 || angle == 0)) {
    const SDL_Color f = *info->flat;
    SDL_Rect dest = PixelRect(d);
    if (fill < 1) dest.w = int(std::lround(d.x + d.w * fill)) - dest.x;
    FillRect(dest, Modulate(f, color), angle);
    return;
  }
  if (degrees != 0 && fill >= 1 && !tint.grey) {
    DrawTurned(obj, img.sprite, d, angle, scale.x < 0, scale.y < 0, Scaling(obj, scale), color);
    return;
  }
  bool still = fill >= 1 && angle == 0 && !Scaling(obj, scale);
  bool plain = still && scale.x >= 0 && scale.y >= 0;
  float s = RasterScale(std::max(d.w / natural.x, d.h / natural.y), Scaling(obj, scale));
  int rasterW = RasterPixels(natural.x, s), rasterH = RasterPixels(natural.y, s);
  SDL_Rect dest = PixelRect(d);
  // Art stretched to another aspect is rasterised at the size it is drawn, once it holds still.
  bool stretched = angle == 0 && !Scaling(obj, scale) && (std::abs(rasterW - dest.w) > 1 ||
                                                          std::abs(rasterH - dest.h) > 1);
  const uint32_t baked = BakedTint(obj, color);
  if (baked != SpriteCache::kUntinted) color.r = color.g = color.b = 255;
  auto raster =
      stretched ? sprites_.StretchedRaster(img.sprite, dest.w, dest.h, tint.grey, baked)
                : sprites_.Raster(img.sprite, rasterW, rasterH, tint.grey, plain, baked,
                                  Scaling(obj, scale));
  if (fill < 1) dest.w = int(std::lround(d.x + d.w * fill)) - dest.x;
  if (!raster) {
    FillRect(dest, Placeholder(color.a), angle);
    return;
  }
  // Still art is copied 1:1. Rounding its edges can leave the rectangle a pixel off the
  // raster's size, and a stretch by that pixel costs SDL's slow scaled blit every frame.
  if ((still || stretched) && std::abs(dest.w - raster->w) <= 1 &&
      std::abs(dest.h - raster->h) <= 1) {
    dest.w = raster->w;
    dest.h = raster->h;
  }
  if (raster->banded) {
    if (plain && dest.w == raster->w && dest.h == raster->h) {
      raster->banded->Record(list_, dest.x, dest.y, color, clip_);
      return;
    }
    raster = sprites_.Raster(img.sprite, rasterW, rasterH, tint.grey, false, baked,
                             Scaling(obj, scale));
    if (!raster) return;
  }
  SDL_Rect src{0, 0, raster->w, raster->h};
  if (fill < 1) src.w = std::max(1, int(std::lround(raster->w * fill)));
  SDL_FPoint center{d.x + d.w / 2 - dest.x, d.y + d.h / 2 - dest.y};
  int flip = (scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
  DrawTexture(raster->texture, &src, ToF(dest), color, angle, &center, SDL_RendererFlip(flip));
}

void SceneRenderer::DrawSliced(const GameObject& obj, const std::string& sprite,
                               const SpriteInfo& info, Rect dest, Vec2 unit, bool animating,
                               Tint tint, float angle) {
  const SpriteSlice& sl = *info.slice;
  float left = sl.left * unit.x, right = sl.right * unit.x;
  float top = sl.top * unit.y, bottom = sl.bottom * unit.y;
  // Borders shrink together when the rectangle is smaller than they are.
  float k = 1;
  if (left + right > dest.w) k = std::min(k, dest.w / (left + right));
  if (top + bottom > dest.h) k = std::min(k, dest.h / (top + bottom));
  left *= k, right *= k, top *= k, bottom *= k;
  float exact = k * std::max(unit.x, unit.y);
  float s = RasterScale(exact, animating);
  auto raster = sprites_.Raster(sprite, RasterPixels(info.size.x, s), RasterPixels(info.size.y, s),
                                tint.grey, false, SpriteCache::kUntinted, animating);
  if (!raster) {
    DrawTexture(white_.get(), nullptr, {dest.x, dest.y, dest.w, dest.h}, Placeholder(tint.color.a),
                angle, nullptr, SDL_FLIP_NONE);
    return;
  }
  float ax = raster->w / info.size.x, ay = raster->h / info.size.y;
  // Unrotated pieces sit on whole pixels so that neighbours meet without seams.
  const auto sx = SliceCuts(0, float(raster->w), sl.left * ax, sl.right * ax, true);
  const auto sy = SliceCuts(0, float(raster->h), sl.top * ay, sl.bottom * ay, true);
  // Calls draw(source piece, destination piece) for the nine pieces over `area`.
  auto pieces = [&](Rect area, bool whole, auto&& draw) {
    const auto dx = SliceCuts(area.x, area.w, left, right, whole);
    const auto dy = SliceCuts(area.y, area.h, top, bottom, whole);
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        SDL_Rect src{int(sx[col]), int(sy[row]), int(sx[col + 1] - sx[col]),
                     int(sy[row + 1] - sy[row])};
        SDL_FRect d{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
        if (src.w > 0 && src.h > 0 && d.w > 0 && d.h > 0) draw(src, d);
      }
    }
  };
  if (!animating) {
    // Still art is put together once per size: one copy a frame instead of nine, mostly scaled.
    // Turned art too: nine turned pieces leave see-through lines along their shared edges.
    // A tint that holds still goes into the picture as well.
    SDL_Rect whole = PixelRect(dest);
    const uint32_t baked = BakedTint(obj, tint.color);
    // Upright art whose middle is one colour keeps only its border: a panel's middle
    // would hold most of its pixels, all alike. A middle whose rows are each of one colour
    // (a field's gradient) keeps a few of its columns besides.
    const bool ring = angle == 0 && raster->middleRowsAlike;
    ComposedKey key{sprite, whole.w, whole.h, raster->w, raster->h, tint.grey, baked, ring};
    Composed* composed = composed_.Find(key);
    if (!composed) {
      const Uint32 format =
          raster->opaque ? OpaqueFormatFor(outputFormat_) : AlphaFormatFor(outputFormat_);
      const SDL_Color mod{Uint8(baked >> 16), Uint8(baked >> 8), Uint8(baked), 255};
      // The pieces that fall in `part` of the whole, which cuts no piece.
      auto compose = [&](SDL_Rect part) {
        TexturePtr t = RenderToTexture(part.w, part.h, format, [&] {
          SDL_SetTextureBlendMode(raster->texture, SDL_BLENDMODE_NONE);
          pieces({float(-part.x), float(-part.y), float(whole.w), float(whole.h)}, true,
                 [&](SDL_Rect src, SDL_FRect d) {
                   DrawTexture(raster->texture, &src, d, mod, 0, nullptr, SDL_FLIP_NONE);
                 });
          SDL_SetTextureBlendMode(raster->texture,
                                  raster->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        });
        if (t)
          SDL_SetTextureBlendMode(t.get(),
                                  raster->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        return t;
      };
      Composed made{nullptr, raster->opaque, {}, {}, {}, nullptr};
      size_t cost = 0;
      bool ok = true;
      if (ring) {
        const auto dx = SliceCuts(0, float(whole.w), left, right, true);
        const auto dy = SliceCuts(0, float(whole.h), top, bottom, true);
        const int x1 = int(dx[1]), x2 = int(dx[2]), y1 = int(dy[1]), y2 = int(dy[2]);
        made.middle = {x1, y1, x2 - x1, y2 - y1};
        // A piece of `part` (its first `w` x `h` pixels), kept to be repeated over it.
        auto keep = [&](SDL_Rect part, int w, int h) {
          if (part.w <= 0 || part.h <= 0) return;
          const SDL_Rect at{part.x, part.y, std::min(w, part.w), std::min(h, part.h)};
          TexturePtr t = compose(at);
          ok = ok && t;
          made.ring.push_back({std::move(t), at, part});
          cost += size_t(at.w) * at.h * 4;
        };
        const int all = std::max(whole.w, whole.h);
        if (raster->middle) {
          made.middleColor = Modulate(*raster->middle, mod);
        } else {
          // Rows of one colour each: a few columns, copied across the middle.
          keep(made.middle, kStripRows, all);
        }
        if (raster->edgesAlike) {
          // The corners, and a piece of each edge repeated along it.
          const int r = whole.w - x2, b = whole.h - y2;
          for (SDL_Rect corner : {SDL_Rect{0, 0, x1, y1}, SDL_Rect{x2, 0, r, y1},
                                  SDL_Rect{0, y2, x1, b}, SDL_Rect{x2, y2, r, b}})
            keep(corner, all, all);
          keep({x1, 0, x2 - x1, y1}, kStripRows, all);
          keep({x1, y2, x2 - x1, b}, kStripRows, all);
          keep({0, y1, x1, y2 - y1}, all, kStripRows);
          keep({x2, y1, r, y2 - y1}, all, kStripRows);
        } else {
          // Above, below, left of and right of the middle.
          for (SDL_Rect part : {SDL_Rect{0, 0, whole.w, y1}, SDL_Rect{0, y2, whole.w, whole.h - y2},
                                SDL_Rect{0, y1, x1, y2 - y1}, SDL_Rect{x2, y1, whole.w - x2, y2 - y1}})
            keep(part, all, all);
        }
      } else {
        made.texture = compose({0, 0, whole.w, whole.h});
        ok = bool(made.texture);
        cost = size_t(whole.w) * whole.h * 4;
      }
      if (ok) composed = &composed_.Insert(key, std::move(made), cost);
    }
    if (composed) {
      SDL_Color color = tint.color;
      if (baked != SpriteCache::kUntinted) color.r = color.g = color.b = 255;
      if (ring) {
        DrawRing(*composed, whole.x, whole.y, color);
      } else {
        DrawTurnedTexture(obj, 0, [&] { return composed->texture.get(); }, ComposedHash()(key),
                          whole, color, angle, {whole.w / 2.f, whole.h / 2.f});
      }
      return;
    }
  }
  Vec2 pivot = dest.Center();
  const SDL_Rect middle{int(sx[1]), int(sy[1]), int(sx[2] - sx[1]), int(sy[2] - sy[1])};
  pieces(dest, angle == 0, [&](SDL_Rect src, SDL_FRect d) {
    if (angle == 0 && raster->middle && SDL_RectEquals(&src, &middle)) {
      // A middle of one colour is filled: SDL would scale a copy of it through a picture as
      // large as the middle itself, every frame (a popup's panel as it scales in).
      FillRect(PixelRect({d.x, d.y, d.w, d.h}), Modulate(*raster->middle, tint.color), 0);
      return;
    }
    SDL_FPoint center{pivot.x - d.x, pivot.y - d.y};
    DrawTexture(raster->texture, &src, d, tint.color, angle, &center, SDL_FLIP_NONE);
  });
}

void SceneRenderer::DrawRing(Composed& ring, int x, int y, SDL_Color color) {
  for (const Composed::Strip& strip : ring.ring) {
    const SDL_Rect& c = strip.covers;
    for (int top = c.y; top < c.y + c.h; top += strip.at.h) {
      for (int left = c.x; left < c.x + c.w; left += strip.at.w) {
        SDL_Rect src{0, 0, std::min(strip.at.w, c.x + c.w - left),
                     std::min(strip.at.h, c.y + c.h - top)};
        DrawTexture(strip.texture.get(), &src, ToF({x + left, y + top, src.w, src.h}), color, 0,
                    nullptr, SDL_FLIP_NONE);
      }
    }
  }
  SDL_Rect middle{x + ring.middle.x, y + ring.middle.y, ring.middle.w, ring.middle.h};
  const SDL_Color m = ring.middleColor;
  if (middle.w <= 0 || middle.h <= 0 || color.a == 0 || m.a == 0) return;
  if (color.a == 255 && m.a == 255) {
    FillRect(middle, Modulate(m, color), 0);
    return;
  }
  // See-through, the middle is blended as the whole picture's would be: from rows of a
  // picture of its colour, copied down.
  if (!ring.middleRows) {
    const Uint32 format =
        ring.opaque ? OpaqueFormatFor(outputFormat_) : AlphaFormatFor(outputFormat_);
    SurfacePtr rows(SDL_CreateRGBSurfaceWithFormat(0, middle.w, std::min(middle.h, kStripRows),
                                                   32, format));
    if (!rows) return;
    SDL_FillRect(rows.get(), nullptr, SDL_MapRGBA(rows->format, m.r, m.g, m.b, m.a));
    ring.middleRows = MakeTexture(renderer_, rows.get(), format);
    if (!ring.middleRows) return;
    SDL_SetTextureBlendMode(ring.middleRows.get(),
                            ring.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }
  int rowsH = 0;
  SDL_QueryTexture(ring.middleRows.get(), nullptr, nullptr, nullptr, &rowsH);
  for (int top = middle.y; top < middle.y + middle.h; top += rowsH) {
    SDL_Rect src{0, 0, middle.w, std::min(rowsH, middle.y + middle.h - top)};
    DrawTexture(ring.middleRows.get(), &src, ToF({middle.x, top, src.w, src.h}), color, 0,
                nullptr, SDL_FLIP_NONE);
  }
}

void SceneRenderer::DrawText(const Text& text, Tint tint) {
  if (text.text.empty()) return;
  const GameObject& obj = text.gameObject();
  Rect r = box_.ToOutput(ui::CanvasRect(obj));
  SDL_Color color = Shade(text.color, tint.color, tint.grey);
  // While its scale animates (a popup scaling in), text comes in steps of size as art
  // does, scaled down by `k`: one rendering per size would be made for every frame.
  const float exactPx = text.fontSize * std::abs(obj.lossyScale().y) * box_.scale;
  const bool scaling = Scaling(obj, obj.lossyScale());
  int px = int(std::lround(RasterScale(exactPx, scaling)));
  if (color.a == 0 || px < 1) return;
  const float k = scaling ? exactPx / float(px) : 1.f;
  TextHAlign h = HAlignOf(text.alignment);
  int v = VAlignOf(text.alignment);
  auto place = [&](float w, float hgt) {
    float x = h == TextHAlign::Left    ? r.x
              : h == TextHAlign::Right ? r.x + r.w - w
                                       : r.x + (r.w - w) / 2;
    float y = v == 0 ? r.y : v == 2 ? r.y + r.h - hgt : r.y + (r.h - hgt) / 2;
    return SDL_Rect{int(std::lround(x)), int(std::lround(y)), int(std::lround(w)),
                    int(std::lround(hgt))};
  };
  if (!texts_.fontAvailable(text.bold)) {
    // A faint bar where the words would be, so a missing font shows.
    float w = std::min(r.w, 0.55f * px * float(text.text.size()));
    SDL_Color faint = color;
    faint.a = Uint8(color.a / 3);
    FillRect(place(w, float(px)), faint, 0);
    return;
  }
  int boxW = std::max(1, int(std::floor(r.w / k))), boxH = std::max(1, int(std::floor(r.h / k)));
  TextRequest req{text.text,
                  px,
                  text.bold,
                  text.wrap ? boxW : 0,
                  h,
                  text.bestFit ? boxW : 0,
                  text.bestFit ? boxH : 0,
                  Rgb(color)};
  const TextTexture* tex = texts_.Get(req, scaling);
  if (!tex) return;
  SDL_Rect dest = place(tex->w * k, tex->h * k);
  if (!scaling) {
    dest.w = tex->w;
    dest.h = tex->h;
  }
  float angle = -obj.rotation();
  SDL_FPoint center{r.x + r.w / 2 - dest.x, r.y + r.h / 2 - dest.y};
  const SDL_Color ink{color.r, color.g, color.b, 255};
  DrawTurnedTexture(obj, 1, [&] { return tex->texture; }, ContentOf(req), dest,
                    {255, 255, 255, color.a}, angle, center, &ink);
}

void SceneRenderer::DrawSprite(const SpriteRenderer& sr, const CameraView& view) {
  if (sr.sprite.empty()) return;
  const GameObject& obj = sr.gameObject();
  SDL_Color color = ToSdl(sr.color);
  if (color.a == 0) return;
  float ppu = view.PixelsPerUnit() * box_.scale;
  Vec3 scale = obj.lossyScale();
  float w = sr.size.x * std::abs(scale.x) * ppu, h = sr.size.y * std::abs(scale.y) * ppu;
  if (w <= 0 || h <= 0) return;
  Vec2 p = box_.ToOutput(view.WorldToScreenPoint(obj.position()));
  float angle = WholeDegrees(-obj.rotation()) == 0 ? 0 : -obj.rotation();
  Rect area{p.x - w / 2, p.y - h / 2, w, h};
  SDL_FRect dest = angle == 0 ? ToF(PixelRect(area)) : SDL_FRect{area.x, area.y, w, h};
  int flip = ((sr.flipX != (scale.x < 0)) ? SDL_FLIP_HORIZONTAL : 0) |
             (scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
  const SpriteInfo* info = sprites_.Info(sr.sprite);
  // Stretched art keeps its corners: one SVG unit is a hundredth of a world unit.
  if (info && info->slice && flip == SDL_FLIP_NONE) {
    float unit = ppu / kSpriteUnitsPerWorldUnit;
    DrawSliced(obj, sr.sprite, *info, area, {unit * std::abs(scale.x), unit * std::abs(scale.y)},
               Scaling(obj, scale), {color, false}, angle);
    return;
  }
  int degrees = WholeDegrees(angle);
  if (info && degrees != 0) {
    DrawTurned(obj, sr.sprite, area, angle, flip & SDL_FLIP_HORIZONTAL, flip & SDL_FLIP_VERTICAL,
               Scaling(obj, scale), color);
    return;
  }
  std::optional<SpriteRaster> raster;
  if (info) {
    bool animating = Scaling(obj, scale);
    float s = RasterScale(std::max(w / info->size.x, h / info->size.y), animating);
    int rasterW = RasterPixels(info->size.x, s), rasterH = RasterPixels(info->size.y, s);
    int destW = int(std::lround(dest.w)), destH = int(std::lround(dest.h));
    const uint32_t baked = BakedTint(obj, color);
    if (baked != SpriteCache::kUntinted) color.r = color.g = color.b = 255;
    // A world backdrop drawn 1:1 may be kept banded, as a screen background is.
    const bool plain = !animating && angle == 0 && flip == SDL_FLIP_NONE;
    if (!animating && (std::abs(rasterW - destW) > 1 || std::abs(rasterH - destH) > 1))
      raster = sprites_.StretchedRaster(sr.sprite, destW, destH, false, baked);
    else
      raster = sprites_.Raster(sr.sprite, rasterW, rasterH, false, plain, baked);
    if (raster && raster->banded) {
      if (plain && destW == raster->w && destH == raster->h) {
        raster->banded->Record(list_, int(dest.x), int(dest.y), color, clip_);
        return;
      }
      raster = sprites_.Raster(sr.sprite, rasterW, rasterH, false, false, baked);
    }
  }
  if (!raster) {
    DrawTexture(white_.get(), nullptr, dest, Placeholder(color.a), angle, nullptr, SDL_FLIP_NONE);
    return;
  }
  DrawTexture(raster->texture, nullptr, dest, color, 0, nullptr, SDL_RendererFlip(flip));
}

bool SceneRenderer::Changing(Change& c, bool fresh, Vec3 value, float tolerance) {
  if (c.seen == frame_) return c.changing;
  auto differs = [tolerance](Vec3 a, Vec3 b) {
    return std::abs(a.x - b.x) > tolerance || std::abs(a.y - b.y) > tolerance;
  };
  if (fresh || c.seen == 0) {
    c.value = value;
  } else if (differs(c.value, value)) {
    // A change seen across a long gap (sparse headless screenshots) is not motion.
    c.changing = frame_ - c.seen <= kStillFrames;
    c.changed = frame_;
    c.value = value;
  } else if (frame_ - c.changed > kStillFrames) {
    c.changing = false;
  }
  c.seen = frame_;
  return c.changing;
}

bool SceneRenderer::Turning(const GameObject& obj, float angle) {
  auto [it, fresh] = motion_.try_emplace(obj.id());
  return Changing(it->second.angle, fresh, {angle, 0, 0}, 0);
}

bool SceneRenderer::Scaling(const GameObject& obj, Vec3 scale) {
  auto [it, fresh] = motion_.try_emplace(obj.id());
  return Changing(it->second.scale, fresh, scale, 1e-4f);
}

bool SceneRenderer::Resizing(const GameObject& obj, Rect drawn) {
  auto [it, fresh] = motion_.try_emplace(obj.id());
  return Changing(it->second.size, fresh, {drawn.w, drawn.h, 0}, 1e-4f);
}

uint32_t SceneRenderer::BakedTint(const GameObject& obj, SDL_Color color) {
  const uint32_t rgb = Rgb(color);
  auto [it, fresh] = motion_.try_emplace(obj.id());
  // A colour of 24 bits is exact as a float.
  return Changing(it->second.tint, fresh, {float(rgb), 0, 0}, 0) ? SpriteCache::kUntinted : rgb;
}

void SceneRenderer::DrawTurned(const GameObject& obj, const std::string& sprite, Rect area,
                               float angle, bool flipX, bool flipY, bool animating,
                               SDL_Color color) {
  const SpriteInfo* info = sprites_.Info(sprite);
  if (!info) return;
  if (Turning(obj, angle)) {
    // While it turns, one upright raster is turned, not a new raster rasterised per frame.
    // The exact one it held still with goes now rather than with the steps, a frame or two
    // later: a pile of tiles that starts to tumble would hold both for every tile.
    if (auto& exact = motion_[obj.id()].exact) {
      sprites_.ReleaseRotated(exact->sprite, exact->w, exact->h, exact->degrees, exact->flipX,
                              exact->flipY, frame_);
      exact.reset();
    }
    float s = RasterScale(std::max(area.w / info->size.x, area.h / info->size.y), animating);
    auto upright =
        sprites_.Raster(sprite, RasterPixels(info->size.x, s), RasterPixels(info->size.y, s));
    if (!upright) return;
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (flip != SDL_FLIP_NONE) {
      DrawTexture(upright->texture, nullptr, {area.x, area.y, area.w, area.h}, color, angle,
                  nullptr, SDL_RendererFlip(flip));
      return;
    }
    // At the raster's own size, which is the drawn size to within a pixel: SDL would scale
    // it on every turn otherwise.
    const SDL_Rect at{int(std::floor(area.x)), int(std::floor(area.y)), upright->w, upright->h};
    DrawTurnedTexture(obj, kTurningSlot, [&] { return upright->texture; },
                      PixelsOf(upright->texture), at, color, angle,
                      {area.x + area.w / 2 - float(at.x), area.y + area.h / 2 - float(at.y)});
    return;
  }
  // Held still, the copy kept while it turned is no longer drawn.
  turned_.Erase(obj.id() * 4 + kTurningSlot);
  int degrees = WholeDegrees(angle);
  // Animated sizes come in steps and are scaled the rest of the way.
  float w = info->size.x * RasterScale(area.w / info->size.x, animating);
  float h = info->size.y * RasterScale(area.h / info->size.y, animating);
  const int rasterW = int(std::lround(w)), rasterH = int(std::lround(h));
  auto raster = sprites_.RotatedRaster(sprite, rasterW, rasterH, degrees, flipX, flipY);
  motion_[obj.id()].exact = ExactTurn{sprite, rasterW, rasterH, degrees, flipX, flipY};
  Vec2 c = area.Center();
  if (!raster) {
    DrawTexture(white_.get(), nullptr, {area.x, area.y, area.w, area.h}, Placeholder(color.a),
                float(degrees), nullptr, SDL_FLIP_NONE);
    return;
  }
  float kx = area.w / std::max(1.f, std::round(w)), ky = area.h / std::max(1.f, std::round(h));
  float rw = raster->w * kx, rh = raster->h * ky;
  SDL_FRect dest{std::round(c.x - rw / 2), std::round(c.y - rh / 2), rw, rh};
  if (!animating) dest.w = float(raster->w), dest.h = float(raster->h);
  // The raster keeps only the part of it that shows.
  const float sx = dest.w / float(raster->w), sy = dest.h / float(raster->h);
  const SDL_Rect& in = raster->shows;
  const SDL_FRect shown{dest.x + in.x * sx, dest.y + in.y * sy, in.w * sx, in.h * sy};
  DrawTexture(raster->texture, nullptr, shown, color, 0, nullptr, SDL_FLIP_NONE);
}

void SceneRenderer::DrawTextMesh(const TextMesh& tm, const CameraView& view) {
  if (tm.text.empty()) return;
  const GameObject& obj = tm.gameObject();
  SDL_Color color = ToSdl(tm.color);
  if (color.a == 0) return;
  float lineHeight =
      tm.characterSize * std::abs(obj.lossyScale().y) * view.PixelsPerUnit() * box_.scale;
  int px = int(std::lround(lineHeight / texts_.LineSpacing(tm.bold)));
  if (px < 1) return;
  bool left = tm.anchor == TextAnchor::UpperLeft || tm.anchor == TextAnchor::MiddleLeft;
  TextRequest req{tm.text, px, tm.bold, 0, left ? TextHAlign::Left : TextHAlign::Center, 0, 0,
                  Rgb(color)};
  // Its size: the pixels are rendered only to be drawn upright or turned anew.
  const TextTexture* tex = texts_.fontAvailable(tm.bold) ? texts_.Measure(req) : nullptr;
  // Without the font a faint bar shows where the words would be.
  float w = tex ? float(tex->w) : 0.55f * px * float(tm.text.size());
  float h = tex ? float(tex->h) : float(px);
  float ax = left ? 0 : w / 2;
  float ay = tm.anchor == TextAnchor::UpperLeft || tm.anchor == TextAnchor::UpperCenter ? 0
             : tm.anchor == TextAnchor::LowerCenter                                     ? h
                                                                                        : h / 2;
  Vec2 p = box_.ToOutput(view.WorldToScreenPoint(obj.position()));
  SDL_Rect dest{int(std::lround(p.x - ax)), int(std::lround(p.y - ay)), int(std::lround(w)),
                int(std::lround(h))};
  float angle = WholeDegrees(-obj.rotation()) == 0 ? 0 : -obj.rotation();
  if (!tex) {
    if (!texts_.fontAvailable(tm.bold))
      FillRect(dest, {color.r, color.g, color.b, Uint8(color.a / 3)}, angle);
    return;
  }
  SDL_FPoint center{p.x - dest.x, p.y - dest.y};
  const SDL_Color ink{color.r, color.g, color.b, 255};
  auto upright = [&]() -> SDL_Texture* {
    const TextTexture* t = texts_.Get(req);
    return t ? t->texture : nullptr;
  };
  // A world text held at an angle (a tile's number in a pile) is drawn from its turned copy;
  // its upright pixels would only wait to be turned anew, and go until then.
  if (DrawTurnedTexture(obj, 1, upright, ContentOf(req), dest, {255, 255, 255, color.a}, angle,
                        center, &ink))
    texts_.ReleasePixels(req);
}

}  // namespace mg::backend
