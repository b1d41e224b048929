#include "platform/backend/sdl/TextCache.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/backend/sdl/DrawList.h"
#include "platform/core/Log.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace mg::backend {
namespace {

// The order matches the index `bold ? 1 : 0` used for the files, fonts, sizes and spacings.
constexpr const char* kFontFiles[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

// Returns at least one element, which FitSize relies on when it subtracts one from the line count:
// "" gives one empty paragraph, "a\r\nb" gives "a" and "b", and "a\n" gives "a" and "".
std::vector<std::string> SplitParagraphs(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    if (c == '\n') {
      out.push_back(std::move(cur));
      cur.clear();
    } else if (c != '\r') {
      cur += c;
    }
  }
  out.push_back(std::move(cur));
  return out;
}

// A failed measurement counts as width 0, so the text passes as fitting and the loops in Lines
// still end.
int Width(TTF_Font* font, const std::string& s) {
  int w = 0, h = 0;
  if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Skips UTF-8 continuation bytes (10xxxxxx): from the start of a two-byte letter it returns i + 2.
// It moves at least one byte, even on malformed text.
size_t NextCodepoint(const std::string& s, size_t i) {
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}

}  // namespace

size_t TextCache::RequestHash::operator()(const TextRequest& r) const {
  size_t h = std::hash<std::string>()(r.text);
  auto mix = [&h](size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
  mix(size_t(r.pixelSize));
  mix(size_t(r.bold));
  mix(size_t(r.wrapWidth));
  mix(size_t(r.align));
  mix(size_t(r.fitWidth));
  mix(size_t(r.fitHeight));
  mix(size_t(r.rgb));
  return h;
}

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path fontsDir, size_t budgetBytes)
    : renderer_(renderer), textures_(budgetBytes, 4096) {
  if (TTF_Init() != 0) {
    Log::Error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
    return;
  }
  ttfStarted_ = true;
  // A missing face is only logged; the other one stays usable.
  for (int i = 0; i < 2; ++i) {
    std::filesystem::path path = fontsDir / kFontFiles[i];
    if (!fontFiles_[i].Open(path)) Log::Error("text: missing font " + path.string());
  }
}

bool TextCache::FontFile::Open(const std::filesystem::path& path) {
  Close();
#if defined(__unix__) || defined(__APPLE__)
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // An empty file cannot be mapped, and st_size means a length only for regular files. Whatever is
  // not mapped here falls through to the stream copy below.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    void* p = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (p != MAP_FAILED) {
      // The mapping stays valid after the descriptor is closed.
      data_ = p;
      size_ = size_t(st.st_size);
    }
  }
  ::close(fd);
  if (data_) return true;
#endif
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  if (in) ss << in.rdbuf();
  copy_ = ss.str();
  if (copy_.empty()) return false;
  // Points into copy_, which must stay unchanged while a font reads from it.
  data_ = copy_.data();
  size_ = copy_.size();
  return true;
}

void TextCache::FontFile::Close() {
#if defined(__unix__) || defined(__APPLE__)
  // An empty copy_ tells a mapping from a heap copy, so this test has to come before copy_ is
  // cleared.
  if (data_ && copy_.empty()) munmap(data_, size_);
#endif
  copy_.clear();
  data_ = nullptr;
  size_ = 0;
}

// Fonts are closed before TTF_Quit, and their file memory goes later still, when the members are
// destroyed. The renderer must still exist here, because the textures belong to it.
TextCache::~TextCache() {
  textures_.Clear();
  for (FontPtr& font : fonts_) font.reset();
  if (ttfStarted_) TTF_Quit();
}

bool TextCache::fontAvailable(bool bold) const {
  return ttfStarted_ && fontFiles_[bold ? 1 : 0].size() > 0;
}

// The pointer is shared per face: a later call with another size resizes the same font for
// everyone holding it.
TTF_Font* TextCache::Font(bool bold, int pixelSize) {
  if (!fontAvailable(bold)) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 2048);
  const int face = bold ? 1 : 0;
  FontPtr& font = fonts_[face];
  if (!font) {
    const FontFile& file = fontFiles_[face];
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), int(file.size()));
    // The 1 hands the stream to SDL_ttf, which closes it with the font or when opening fails.
    font.reset(rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr);
    if (!font) {
      Log::Error(std::string("text: broken font ") + kFontFiles[face] + ": " + TTF_GetError());
      // With the file closed, fontAvailable turns false, so a broken face is neither retried nor
      // logged again.
      fontFiles_[face].Close();
      return nullptr;
    }
    fontSizes_[face] = pixelSize;
  } else if (fontSizes_[face] != pixelSize) {
    if (TTF_SetFontSize(font.get(), pixelSize) != 0) {
      Log::Error(std::string("text: cannot size ") + kFontFiles[face] + " at " +
                 std::to_string(pixelSize) + " px: " + TTF_GetError());
      return nullptr;
    }
    fontSizes_[face] = pixelSize;
  }
  return font.get();
}

// Measured once at 100 px: a line skip of 117 gives 1.17. Measuring leaves the face at 100 px, and
// the fallback value is not stored.
float TextCache::LineSpacing(bool bold) {
  float& spacing = lineSpacing_[bold ? 1 : 0];
  if (spacing == 0) {
    TTF_Font* f = Font(bold, 100);
    if (!f) return 1.17f;
    spacing = TTF_FontLineSkip(f) / 100.f;
  }
  return spacing;
}

std::vector<std::string> TextCache::Lines(const std::string& text, int pixelSize, bool bold,
                                          int wrapWidth) {
  std::vector<std::string> paragraphs = SplitParagraphs(text);
  TTF_Font* font = wrapWidth > 0 ? Font(bold, pixelSize) : nullptr;
  if (!font) return paragraphs;
  std::vector<std::string> lines;
  for (const std::string& para : paragraphs) {
    std::string line;
    std::istringstream words(para);
    std::string word;
    // Reading by words folds runs of blanks into one space and drops indentation, but only when
    // wrapping is on.
    while (words >> word) {
      std::string candidate = line.empty() ? word : line + " " + word;
      if (Width(font, candidate) <= wrapWidth) {
        line = std::move(candidate);
        continue;
      }
      if (!line.empty()) lines.push_back(std::move(line));
      line.clear();
      // A word wider than the box is broken between characters.
      size_t start = 0;
      // With room for three equal letters, "abcdefgh" yields the lines "abc" and "def", and "gh"
      // starts the next line. Each piece takes at least one character, even one wider than the
      // box, so the loop advances.
      while (Width(font, word.substr(start)) > wrapWidth) {
        size_t end = NextCodepoint(word, start);
        while (end < word.size()) {
          size_t next = NextCodepoint(word, end);
          if (Width(font, word.substr(start, next - start)) > wrapWidth) break;
          end = next;
        }
        lines.push_back(word.substr(start, end - start));
        start = end;
      }
      line = word.substr(start);
    }
    // Also runs for a blank paragraph, which keeps its empty line.
    lines.push_back(std::move(line));
  }
  return lines;
}

// Walks down from the requested size and returns the first that fits. For 36 px it measures 36 to
// 19 in steps of 1 and then returns 18 unmeasured, so the text may still overflow the box. Larger
// sizes take bigger steps, 4 px at 96.
int TextCache::FitSize(const TextRequest& r) {
  if (r.fitWidth <= 0 && r.fitHeight <= 0) return r.pixelSize;
  int smallest = std::max(1, (r.pixelSize + 1) / 2);
  for (int px = r.pixelSize; px > smallest; px -= std::max(1, px / 24)) {
    TTF_Font* font = Font(r.bold, px);
    if (!font) return r.pixelSize;
    // Wrapping is redone for each size, since smaller letters change where lines break.
    auto lines = Lines(r.text, px, r.bold, r.wrapWidth);
    int widest = 0;
    for (auto& l : lines) widest = std::max(widest, Width(font, l));
    int height = TTF_FontLineSkip(font) * int(lines.size() - 1) + TTF_FontHeight(font);
    bool fits =
        (r.fitWidth <= 0 || widest <= r.fitWidth) && (r.fitHeight <= 0 || height <= r.fitHeight);
    if (fits) return px;
  }
  return smallest;
}

const TextTexture* TextCache::Get(const TextRequest& request, bool step) {
  if (request.text.empty() || request.pixelSize <= 0) return nullptr;
  if (Entry* e = textures_.Find(request); e && e->texture) {
    e->step = e->step && step;
    return &e->info;
  }
  int px = FitSize(request);
  TTF_Font* font = Font(request.bold, px);
  if (!font) return nullptr;
  auto lines = Lines(request.text, px, request.bold, request.wrapWidth);
  const SDL_Color ink{Uint8(request.rgb >> 16), Uint8(request.rgb >> 8), Uint8(request.rgb), 255};
  SurfacePtr surface;
  if (lines.size() == 1) {
    if (lines[0].empty()) return nullptr;
    surface.reset(TTF_RenderUTF8_Blended(font, lines[0].c_str(), ink));
  } else {
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
    TTF_SetFontWrappedAlign(font, request.align == TextHAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : request.align == TextHAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                       : TTF_WRAPPED_ALIGN_CENTER);
    surface.reset(TTF_RenderUTF8_Blended_Wrapped(font, joined.c_str(), ink, 0));
  }
  if (!surface) return nullptr;
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  StampPixels(texture.get());
  TextTexture info{texture.get(), surface->w, surface->h, px};
  size_t cost = size_t(surface->w) * surface->h * 4 + request.text.size();
  return &textures_.Insert(request, Entry{std::move(texture), info, step}, cost).info;
}

const TextTexture* TextCache::Measure(const TextRequest& request) {
  if (Entry* e = textures_.Find(request)) return &e->info;
  return Get(request);
}

void TextCache::ReleasePixels(const TextRequest& request) {
  Entry* e = textures_.Find(request);
  if (!e || !e->texture) return;
  TextTexture info = e->info;
  info.texture = nullptr;
  const bool step = e->step;
  textures_.Insert(request, Entry{nullptr, info, step}, request.text.size());
}

}  // namespace mg::backend
