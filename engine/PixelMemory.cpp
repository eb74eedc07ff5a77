// Pixel memory: the heap for small pictures, mappings of their own for large ones.
#include "engine/PixelMemory.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace eng::render {

namespace {

// Tells our surfaces from SDL's (which are freed by SDL alone) and says how their pixels were had.
struct Block {
  void* base;
  size_t length;  // of the mapping; 0 for the heap
};

constexpr size_t kMapFrom = 256u << 10;  // as the heap's own threshold: below it, pictures come and go often
constexpr size_t kHuge = 2u << 20;

void* Map(size_t bytes, Block& b) {
  // Huge pages need an aligned start: a mapping a huge page longer, its ends given back.
  const bool huge = bytes >= kHuge;
  size_t length = huge ? (bytes + kHuge - 1) / kHuge * kHuge : bytes;
  size_t asked = huge ? length + kHuge : length;
  void* p = mmap(nullptr, asked, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  if (!huge) {
    b = {p, length};
    return p;
  }
  uintptr_t start = reinterpret_cast<uintptr_t>(p), aligned = (start + kHuge - 1) / kHuge * kHuge;
  if (aligned > start) munmap(p, aligned - start);
  if (size_t tail = start + asked - (aligned + length)) munmap(reinterpret_cast<void*>(aligned + length), tail);
  p = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
  madvise(p, length, MADV_HUGEPAGE);
#endif
  b = {p, length};
  return p;
}

}  // namespace

SDL_Surface* NewSurface(int w, int h) {
  if (w <= 0 || h <= 0) return nullptr;
  const size_t pitch = static_cast<size_t>(w) * 4, bytes = pitch * static_cast<size_t>(h);
  Block b{nullptr, 0};
  void* pixels = bytes >= kMapFrom ? Map(bytes, b) : (b.base = std::malloc(bytes));
  if (!pixels) return nullptr;
  auto* block = new (std::nothrow) Block(b);
  SDL_Surface* s = block ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, static_cast<int>(pitch), SDL_PIXELFORMAT_ARGB8888) : nullptr;
  if (!s) {
    if (b.length) munmap(b.base, b.length); else std::free(b.base);
    delete block;
    return nullptr;
  }
  s->userdata = block;
  return s;
}

void FreeSurface(SDL_Surface* s) {
  if (!s) return;
  auto* block = static_cast<Block*>(s->userdata);
  SDL_FreeSurface(s);
  if (!block) return;
  if (block->length) munmap(block->base, block->length); else std::free(block->base);
  delete block;
}

}  // namespace eng::render
