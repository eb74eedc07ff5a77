// Matching a frame's items with the last frame's, and the damaged rectangles that follow.
#include "engine/FrameDiff.h"

#include <algorithm>

namespace eng::render {

// The two frames swap roles, so the list just drawn becomes the one compared with, and its items
// start out unmatched.
void FrameDiff::BeginFrame(int w, int h, bool reuse) {
  w_ = w, h_ = h;
  current_ = 1 - current_;
  cur().Clear();
  matched_.assign(last().items.size(), 0);
  reuse_ = reuse;
  lastIndexBuilt_ = false;
  maxMatched_ = 0;
  damage_.clear();
}

void FrameDiff::AddDamage(Box b) {
  b = Intersect(b, {0, 0, w_, h_});
  if (!b.Empty()) damage_.push_back(b);
}

// The reference holds only until the next Begin, which may move the list. Settle takes the newest
// item to be the one given, so finish each before starting another.
Item& FrameDiff::Begin(const void* key, Kind kind) {
  Item& it = cur().items.emplace_back();
  it.key = key;
  it.kind = kind;
  it.stateAt = static_cast<uint32_t>(cur().state.size());
  return it;
}

int FrameDiff::Match(const Item& it, size_t index) {
  const Frame& l = last();
  // The quick case: while the order is unchanged, the same position holds the same component and
  // no index is needed.
  if (index < l.items.size() && l.items[index].key == it.key && !matched_[index]) return static_cast<int>(index);
  if (!lastIndexBuilt_) {
    lastIndex_.clear();
    // Filled from the back, so a component listed twice ends up with its first position.
    for (size_t i = l.items.size(); i-- > 0;) lastIndex_[l.items[i].key] = static_cast<uint32_t>(i);
    lastIndexBuilt_ = true;
  }
  auto f = lastIndex_.find(it.key);
  if (f == lastIndex_.end()) return -1;
  // A component drawn twice (a canvas inside another) has several entries: the first one not yet taken.
  for (size_t j = f->second; j < l.items.size(); ++j)
    if (l.items[j].key == it.key && !matched_[j]) return static_cast<int>(j);
  return -1;
}

bool FrameDiff::Settle(Item& it) {
  Frame& c = cur();
  it.stateLen = static_cast<uint32_t>(c.state.size()) - it.stateAt;
  size_t index = c.items.size() - 1;
  previous_ = nullptr;
  int j = Match(it, index);
  if (j < 0) return false;
  // Marked even when the state differs, which keeps DamageUnmatched from counting it as gone.
  matched_[static_cast<size_t>(j)] = 1;
  Item& old = last().items[static_cast<size_t>(j)];
  if (!reuse_) return false;
  previous_ = &old;
  if (old.stateLen == it.stateLen && old.kind == it.kind &&
      (it.stateLen == 0 || std::memcmp(last().state.data() + old.stateAt, c.state.data() + it.stateAt, it.stateLen) == 0)) {
    it.bounds = old.bounds;
    it.opaque = old.opaque;
    it.pic = std::move(old.pic);
    it.px = old.px, it.py = old.py;
    it.premul = old.premul;
    it.source = old.source;
    it.madeW = old.madeW, it.madeH = old.madeH, it.madeX = old.madeX, it.madeY = old.madeY, it.madePx = old.madePx;
    it.mapX = old.mapX, it.mapY = old.mapY;
    it.whole = std::move(old.whole);
    // Unchanged items must keep their order among themselves; one that moved is redrawn where it is.
    if (static_cast<uint32_t>(j) + 1 < maxMatched_) AddDamage(it.bounds);
    // One past the furthest old position matched so far. If A B C becomes C A B, C sets it to 3,
    // then A (1) and B (2) fall below it and are redrawn.
    maxMatched_ = std::max(maxMatched_, static_cast<uint32_t>(j) + 1);
    return true;
  }
  AddDamage(old.bounds);
  return false;
}

void FrameDiff::DamageUnmatched() {
  for (size_t j = 0; j < matched_.size(); ++j)
    if (!matched_[j]) AddDamage(last().items[j].bounds);
}

void FrameDiff::MergeDamage() {
  std::vector<Box>& damage = damage_;
  if (damage.size() > 48) {
    Box all;
    for (const Box& b : damage) all = Union(all, b);
    damage.assign(1, all);
    return;
  }
  bool joined = true;
  while (joined) {
    joined = false;
    for (size_t i = 0; i < damage.size() && !joined; ++i) {
      for (size_t j = i + 1; j < damage.size(); ++j) {
        Box u = Union(damage[i], damage[j]);
        // Two 100 by 100 boxes 20 pixels apart span 22000 pixels, within 20000 + 4096, so they
        // join; 60 apart they span 26000 and stay separate.
        if (u.Area() <= damage[i].Area() + damage[j].Area() + 4096) {
          damage[i] = u;
          damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(j));
          // The search restarts, since the grown box may now join one that was passed over.
          joined = true;
          break;
        }
      }
    }
  }
}

}  // namespace eng::render
