#pragma once

// Rendered text lines and glyphs, kept within a budget; the scene renderer asks it.

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend/sdl/LruCache.h"
#include "platform/backend/sdl/SdlHandles.h"

namespace mg::backend {

enum class TextHAlign { Left, Center, Right };

// What to render: the string, the font's pixel size, word wrapping and an
// optional box that the text shrinks to fit (down to half the size).
struct TextRequest {
  std::string text;
  int pixelSize = 36;
  bool bold = false;
  int wrapWidth = 0;  // pixels; 0 breaks lines only at '\n'
  TextHAlign align = TextHAlign::Center;
  int fitWidth = 0, fitHeight = 0;  // 0: no shrinking
  uint32_t rgb = 0xFFFFFF;          // colour of the letters, 0xRRGGBB
  bool operator==(const TextRequest&) const = default;
};

// Coloured text on transparent pixels.
struct TextTexture {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  int pixelSize = 0;  // after shrinking to fit
};

// DejaVu Sans (regular and bold) rendered with SDL2_ttf, anti-aliased, kept
// per request within a memory budget.
class TextCache {
 public:
  static constexpr size_t kDefaultBudget = size_t(32) << 20;

  TextCache(SDL_Renderer* renderer, std::filesystem::path fontsDir,
            size_t budgetBytes = kDefaultBudget);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Null for empty text or when the font is unavailable (logged once).
  // `step`: text whose scale animates, rendered at one of the sizes it goes through;
  // forgotten soon after it is last used (ReleaseStepsUnusedSince).
  const TextTexture* Get(const TextRequest& request, bool step = false);
  // The size of `request`'s rendering, whose pixels may have been let go (its `texture` is then
  // null, and Get renders it again). Null as Get.
  const TextTexture* Measure(const TextRequest& request);
  // Lets go of the pixels of `request`'s rendering and keeps its size: text shown only through
  // a turned copy of it needs them again only to be turned anew.
  void ReleasePixels(const TextRequest& request);
  bool fontAvailable(bool bold) const;
  // Line height over pixel size.
  float LineSpacing(bool bold);
  // The lines that `text` breaks into at `wrapWidth` (0: only at '\n').
  std::vector<std::string> Lines(const std::string& text, int pixelSize, bool bold, int wrapWidth);

  size_t textureCount() const { return textures_.size(); }
  size_t textureBytes() const { return textures_.cost(); }
  // As SpriteCache: textures remember the last frame that used them.
  void BeginFrame(uint64_t frame) { textures_.SetStamp(frame); }
  void ReleaseUnusedSince(uint64_t frame) { textures_.EraseOlderThan(frame); }
  void ReleaseStepsUnusedSince(uint64_t frame) {
    textures_.EraseOlderThanIf(frame, [](const TextRequest&, const Entry& e) { return e.step; });
  }
  void SetBudget(size_t bytes) { textures_.SetBudget(bytes); }

 private:
  struct RequestHash {
    size_t operator()(const TextRequest& r) const;
  };
  struct Entry {
    TexturePtr texture;  // null once its pixels are let go
    TextTexture info;
    bool step = false;  // only ever asked for as a step
  };
  // The face at `pixelSize`. Each face is opened once and resized as asked: a
  // font per size would hold its own copy of the face's tables, and a screen
  // that shrinks text to fit asks for many sizes.
  TTF_Font* Font(bool bold, int pixelSize);
  int FitSize(const TextRequest& r);

  SDL_Renderer* renderer_;
  bool ttfStarted_ = false;
  // A font file mapped into memory: FreeType reads it in place, and only the
  // parts it touches take memory.
  class FontFile {
   public:
    FontFile() = default;
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;
    ~FontFile() { Close(); }
    bool Open(const std::filesystem::path& path);
    void Close();
    const void* data() const { return data_; }
    size_t size() const { return size_; }

   private:
    void* data_ = nullptr;
    size_t size_ = 0;
    std::string copy_;  // where files cannot be mapped
  };
  FontFile fontFiles_[2];  // regular, bold; empty when missing
  FontPtr fonts_[2];
  int fontSizes_[2] = {0, 0};
  float lineSpacing_[2] = {0, 0};  // 0 until measured
  LruCache<TextRequest, Entry, RequestHash> textures_;
};

}  // namespace mg::backend
