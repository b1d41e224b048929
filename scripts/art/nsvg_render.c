/* Rasterise an SVG the way the game does (SDL2_image, which uses nanosvg)
 * and write it as PNG, so the art can be checked with the real rasteriser.
 *   cc nsvg_render.c $(pkg-config --cflags --libs sdl2 SDL2_image) -o nsvg_render
 *   ./nsvg_render in.svg out.png WIDTH HEIGHT
 */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char **argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: %s in.svg out.png width height\n", argv[0]);
    return 2;
  }
  SDL_RWops *rw = SDL_RWFromFile(argv[1], "rb");
  if (!rw) { fprintf(stderr, "%s\n", SDL_GetError()); return 1; }
  SDL_Surface *s = IMG_LoadSizedSVG_RW(rw, atoi(argv[3]), atoi(argv[4]));
  SDL_RWclose(rw);
  if (!s) { fprintf(stderr, "%s: %s\n", argv[1], IMG_GetError()); return 1; }
  if (IMG_SavePNG(s, argv[2]) != 0) { fprintf(stderr, "%s\n", IMG_GetError()); return 1; }
  SDL_FreeSurface(s);
  return 0;
}
