#pragma once

// The pixel formats the software renderer copies and blends fastest; the caches make textures in
// them.

#include <SDL2/SDL.h>

#include <optional>
#include <vector>

#include "platform/backend/sdl/SdlHandles.h"

namespace mg::backend {

// SDL's software renderer copies a texture whose channels sit where the
// output's do at memory speed, and blends one with alpha through its fast
// path; any other layout goes through a slow per-pixel conversion.

// The pixel format that the renderer draws into: the window's, or ARGB8888
// for a renderer without a window (it is told the surface's format instead).
Uint32 OutputFormatOf(SDL_Renderer* renderer);
// The output's own layout, for art without transparent pixels.
Uint32 OpaqueFormatFor(Uint32 outputFormat);
// The output's channel order with alpha, for everything else.
Uint32 AlphaFormatFor(Uint32 outputFormat);

// `a` times `b`, channel by channel (a colour under a tint, say).
SDL_Color Modulate(SDL_Color a, SDL_Color b);
// Whether no pixel of the surface lets anything through.
bool IsOpaque(SDL_Surface* surface);
// The smallest rectangle of `w` x `h` pixels of 32 bits (rows `pitch` bytes apart) outside
// which every pixel is see-through (`alphaMask` zero); empty when nothing shows.
SDL_Rect ShowingPart(const void* pixels, int pitch, int w, int h, Uint32 alphaMask);
// The one colour of a surface whose pixels are all alike (nothing when they are not).
std::optional<SDL_Color> FlatColor(SDL_Surface* surface);
// The same over `part` of the surface only.
std::optional<SDL_Color> FlatColor(SDL_Surface* surface, SDL_Rect part);
// Whether every row of `part` of the surface is of one colour (a vertical gradient, say).
bool RowsAlike(SDL_Surface* surface, SDL_Rect part);
// Whether every column of `part` of the surface is of one colour.
bool ColumnsAlike(SDL_Surface* surface, SDL_Rect part);
// A static texture of `format` holding the surface's pixels. The surface may be
// used up: its channels can be reordered in place.
TexturePtr MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface, Uint32 format);
// The same for a picture made in bands of rows: surfaces of one width, top to bottom.
TexturePtr MakeTexture(SDL_Renderer* renderer, const std::vector<SDL_Surface*>& bands,
                       Uint32 format);

}  // namespace mg::backend
