// The frame diff: what a frame shows, as a list of items in drawing order, each with its render state written
// out as bytes, and the comparison of that list with the last frame's. An item whose component drew the same
// state last time takes over what was worked out for it then; the old and new bounds of whatever changed,
// appeared, went or moved in the order become the damaged rectangles, which are then merged into fewer.
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/LineRaster.h"
#include "engine/Picture.h"
#include "engine/PixelBox.h"

namespace eng::render {

enum class Kind : uint8_t { Picture, Fill, Line, Scaled };

// How a picture made at one size is drawn at another along one axis, by nearest sample: screen pixel X shows
// the picture's pixel At(X). origin is where the stretched image begins on the screen, step the image's pixels
// per screen pixel (32.32 fixed point) and off where the picture begins within the image (a part of it).
struct ScaleMap {
  int origin = 0;
  uint64_t step = uint64_t{1} << 32;
  int off = 0;
  // For X >= origin.
  int At(int X) const { return static_cast<int>((static_cast<uint64_t>(X - origin) * step + step / 2) >> 32) - off; }
  // The first X (at least origin) whose pixel is U or further.
  int FirstAt(int U) const {
    int64_t need = (static_cast<int64_t>(U + off) << 32) - static_cast<int64_t>(step / 2);
    if (need <= 0) return origin;
    return origin + static_cast<int>((static_cast<uint64_t>(need) + step - 1) / step);
  }
  // Image pixels `made` drawn over `shown` screen pixels from origin.
  static ScaleMap Of(int origin, int made, int shown, int off) {
    ScaleMap m;
    m.origin = origin;
    m.step = shown > 0 ? (static_cast<uint64_t>(made) << 32) / static_cast<uint64_t>(shown) : 0;
    m.off = off;
    return m;
  }
};

struct Item {
  const void* key = nullptr;     // the component that draws it
  uint32_t stateAt = 0, stateLen = 0;
  Kind kind = Kind::Picture;
  Box bounds;                    // every pixel it can change
  Box opaque;                    // pixels it sets to opaque values whatever lies below (may be empty)
  std::shared_ptr<Picture> pic;  // Picture: placed with its top left at (px, py), shown within bounds
  int px = 0, py = 0;
  uint32_t premul = 0;           // Fill: one colour
  uint32_t seg0 = 0, seg1 = 0;   // Line: its segments in the frame's list
  // Picture and Scaled: what the picture shows (a sprite's pixels in a colour, a text), the size of the whole
  // stretched image it was made at, and where the picture lies in that image; a zoom draws it at another size.
  uint64_t source = 0;
  int madeW = 0, madeH = 0, madeX = 0, madeY = 0;
  int madePx = 0;                // a text: the pixel height it was made at
  ScaleMap mapX, mapY;           // Scaled: the picture drawn at another size
  // A part of a sprite zoomed past the screen: the whole sprite in its colour, which a zoom draws from once the
  // part no longer covers what shows (it is kept with the item, so the zoom need not make it).
  std::shared_ptr<Picture> whole;
};

// A buffer that only grows: appending never clears or moves what is there but by doubling.
struct Bytes {
  std::vector<uint8_t> bytes;
  size_t used = 0;
  const uint8_t* data() const { return bytes.data(); }
  size_t size() const { return used; }
  void clear() { used = 0; }
};

struct Frame {
  std::vector<Item> items;
  Bytes state;  // every item's render state, back to back
  std::vector<Segment> segs;
  uint32_t background = 0;
  void Clear() {
    items.clear();
    state.clear();
    segs.clear();
  }
};

// Writes an item's render state: every field that decides its pixels, as bytes.
class StateWriter {
public:
  explicit StateWriter(Bytes& out) : out_(out) {}
  template <class T> __attribute__((always_inline)) StateWriter& operator<<(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    Append(&v, sizeof(T));
    return *this;
  }
  StateWriter& operator<<(const std::string& s) {
    *this << static_cast<uint32_t>(s.size());
    Append(s.data(), s.size());
    return *this;
  }
private:
  __attribute__((always_inline)) void Append(const void* p, size_t n) {
    if (n == 0) return;
    if (out_.used + n > out_.bytes.size()) out_.bytes.resize(std::max<size_t>(4096, 2 * (out_.used + n)));
    std::memcpy(out_.bytes.data() + out_.used, p, n);
    out_.used += n;
  }
  Bytes& out_;
};

class FrameDiff {
public:
  Frame& cur() { return frames_[current_]; }
  Frame& last() { return frames_[1 - current_]; }

  // A new frame to list: the last one becomes the one compared with. reuse: unchanged items may take over the
  // last frame's resolved pictures (no sprite's pixels changed since).
  void BeginFrame(int w, int h, bool reuse);
  // The last frame's list is no longer needed (after drawing).
  void EndFrame() { last().Clear(); }

  // Starts an item for a component; its state follows through a StateWriter on cur().state, then Settle.
  Item& Begin(const void* key, Kind kind);
  // Ends the item's state. When the last frame drew the same component with the same state, its resolved
  // picture and bounds are taken over and true is returned: nothing to work out again. Otherwise its old bounds
  // (if any) are damaged and false is returned; the caller resolves the item and calls AddDamage.
  bool Settle(Item& it);
  // The last frame's item that the last Settle matched, whether or not its state was the same; null when none, or
  // when no reuse is allowed this frame.
  const Item* Previous() const { return previous_; }
  void AddDamage(Box b);
  // The last frame's items that this frame did not draw again: their pixels are damaged too.
  void DamageUnmatched();
  // Fewer, larger rectangles: overlapping or nearby ones join while that adds little area.
  void MergeDamage();
  std::vector<Box>& damage() { return damage_; }

private:
  // The last frame's item of the same component, not yet taken; -1 when there is none.
  int Match(const Item& it, size_t index);

  Frame frames_[2];
  int current_ = 0;
  int w_ = 0, h_ = 0;
  std::vector<uint8_t> matched_;
  std::unordered_map<const void*, uint32_t> lastIndex_;
  bool lastIndexBuilt_ = false;
  uint32_t maxMatched_ = 0;
  bool reuse_ = false;
  const Item* previous_ = nullptr;
  std::vector<Box> damage_;
};

}  // namespace eng::render
