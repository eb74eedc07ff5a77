// Memory for the renderer's pictures: surfaces in our pixel format whose pixels are not cleared first (every
// maker writes each pixel), the large ones mappings of their own that go back to the system when freed and
// that ask for huge pages, so a fresh picture of several megabytes costs a few page faults instead of
// thousands. FreeSurface frees these and SDL's own surfaces alike.
#pragma once
#include <SDL.h>

namespace eng::render {

// A w x h surface in the renderer's format (32-bit ARGB, pitch 4 * w) with its pixels left as they come: zero
// for a fresh mapping, anything for a small one. Null when w or h is not positive or memory runs out.
SDL_Surface* NewSurface(int w, int h);
void FreeSurface(SDL_Surface* s);

}  // namespace eng::render
