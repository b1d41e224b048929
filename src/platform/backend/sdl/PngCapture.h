#pragma once

// Writes a surface as a PNG, for screenshots.

#include <SDL2/SDL.h>

#include <filesystem>
#include <string>

namespace mg::backend {

// Writes a surface as a PNG; on failure fills `error` (when given).
bool SavePng(SDL_Surface* surface, const std::filesystem::path& png, std::string* error);

// Reads what has been drawn into the renderer's output (before presenting)
// and writes it as a PNG.
bool SaveRendererPng(SDL_Renderer* renderer, const std::filesystem::path& png, std::string* error);

}  // namespace mg::backend
