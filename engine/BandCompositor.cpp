// The band compositor: a damaged rectangle is drawn band by band from the frame's items, top item first in
// working out what shows, so that pixels under an opaque picture are not drawn.
#include "engine/BandCompositor.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace eng::render {

// Rows y0 .. y1 - 1 of a picture within columns x0 .. x1 - 1, run by run. Everything a row needs is held in
// locals, so nothing is read again after each copy (a call that could write anywhere), and a picture that lies
// wholly inside the columns, as a cell or a letter does, takes its runs as they are.
void BandCompositor::DrawPictureRows(const Item& it, Box c, const kernels::Set& k) {
  const Picture& p = *it.pic;
  const int px = it.px;
  const std::ptrdiff_t dPitch = surface_->pitch, sPitch = p.s->pitch;
  uint8_t* dRow = PixelRow(c.y0);
  const uint8_t* sRow = static_cast<const uint8_t*>(p.s->pixels) + static_cast<std::ptrdiff_t>(c.y0 - it.py) * sPitch;
  const RowRuns* runs = p.rows.data() + (c.y0 - it.py);
  const bool whole = px + p.visible.x0 >= c.x0 && px + p.visible.x1 <= c.x1;
  // Columns of the picture that show.
  const int cx0 = c.x0 - px, cx1 = c.x1 - px;
  const auto over = k.over;
  const auto fill = k.fill;
  // The partly covered ends of a row: a few pixels without the kernel's call.
  const auto blend = [over](uint32_t* d, const uint32_t* s, int n) {
    if (n <= 6)
      kernels::OverFew(d, s, n);
    else
      over(d, s, n);
  };
  for (int y = c.y0; y < c.y1; ++y, dRow += dPitch, sRow += sPitch, ++runs) {
    const RowRuns r = *runs;
    int a = r.t0, b = r.t1, o0 = r.o0, o1 = r.o1, s0 = r.s0, s1 = r.s1;
    if (!whole) {
      a = std::max(cx0, a), b = std::min(cx1, b);
      if (a >= b) continue;
      o0 = std::clamp(o0, a, b), o1 = std::clamp(o1, o0, b);
      s0 = std::clamp(s0, o0, o1), s1 = std::clamp(s1, s0, o1);
      if (s0 == s1) s0 = s1 = o1;
    }
    uint32_t* dst = reinterpret_cast<uint32_t*>(dRow);  // at column px of the picture
    const uint32_t* src = reinterpret_cast<const uint32_t*>(sRow);
    if (a < o0) blend(dst + (px + a), src + a, o0 - a);
    if (o0 < s0) std::memcpy(dst + (px + o0), src + o0, static_cast<size_t>(s0 - o0) * 4);
    if (s0 < s1) fill(dst + (px + s0), s1 - s0, r.solid);
    if (s1 < o1) std::memcpy(dst + (px + s1), src + s1, static_cast<size_t>(o1 - s1) * 4);
    if (o1 < b) blend(dst + (px + o1), src + o1, b - o1);
  }
}

// Where each of a picture's columns begins on the screen when it is drawn at another size: cols[u] is the first
// screen column showing picture column u or a later one, and cols[w] ends the last. Worked out once a frame for
// each item that needs it.
const int* BandCompositor::ColumnsOf(const Item& it) {
  auto [at, fresh] = colsAt_.try_emplace(&it, static_cast<uint32_t>(cols_.size()));
  if (!fresh) return cols_.data() + at->second;
  const int w = it.pic->w;
  const ScaleMap& mx = it.mapX;
  cols_.resize(cols_.size() + static_cast<size_t>(w) + 1);
  int* cols = cols_.data() + at->second;
  int X = mx.FirstAt(0);
  for (int u = 0; u <= w; ++u) {
    while (mx.At(X) < u) ++X;
    cols[u] = X;
  }
  return cols;
}

// Rows y0 .. y1 - 1 of a picture drawn at another size, by nearest sample, within columns x0 .. x1 - 1. A row's
// runs map to screen runs as they are: its opaque run is copied pixel by pixel (its one-colour run filled), the
// partly covered ends blended. A row that shows the same picture row as the one above it takes that row's
// opaque run as it stands: this call has just written it, and nothing else has been drawn over it yet.
void BandCompositor::DrawScaledRows(const Item& it, Box c, const kernels::Set& k) {
  const Picture& p = *it.pic;
  const ScaleMap mx = it.mapX, my = it.mapY;
  const int* cols = ColumnsOf(it);
  const auto fill = k.fill;
  const auto over = k.over;
  const std::ptrdiff_t dPitch = surface_->pitch;
  uint8_t* dRow = PixelRow(c.y0);
  const uint64_t step = mx.step;
  int lastV = -1;
  for (int y = c.y0; y < c.y1; ++y, dRow += dPitch) {
    const int v = my.At(y);
    const RowRuns r = p.rows[static_cast<size_t>(v)];
    const int a = std::max(c.x0, cols[r.t0]), b = std::min(c.x1, cols[r.t1]);
    if (a >= b) {
      lastV = -1;
      continue;
    }
    const int o0 = std::clamp(cols[r.o0], a, b), o1 = std::clamp(cols[r.o1], o0, b);
    int s0 = std::clamp(cols[r.s0], o0, o1), s1 = std::clamp(cols[r.s1], s0, o1);
    if (r.s0 == r.s1) s0 = s1 = o1;
    uint32_t* dst = reinterpret_cast<uint32_t*>(dRow);
    const uint32_t* src = p.Row(v);
    // Picture column of screen column x0 onwards, stepping one screen column at a time.
    auto gather = [&](int x0, int x1, uint32_t* out) {
      uint64_t acc = static_cast<uint64_t>(x0 - mx.origin) * step + step / 2;
      const uint32_t* s = src - mx.off;
      for (int x = x0; x < x1; ++x, acc += step) out[x - x0] = s[acc >> 32];
    };
    auto blend = [&](int x0, int x1) {
      while (x0 < x1) {
        int n = std::min(x1 - x0, kGather);
        gather(x0, x0 + n, gathered_);
        if (n <= 6)
          kernels::OverFew(dst + x0, gathered_, n);
        else
          over(dst + x0, gathered_, n);
        x0 += n;
      }
    };
    if (a < o0) blend(a, o0);
    if (v == lastV) {
      if (o0 < o1) std::memcpy(dst + o0, reinterpret_cast<const uint32_t*>(dRow - dPitch) + o0, static_cast<size_t>(o1 - o0) * 4);
    } else {
      if (o0 < s0) gather(o0, s0, dst + o0);
      if (s0 < s1) fill(dst + s0, s1 - s0, r.solid);
      if (s1 < o1) gather(s1, o1, dst + s1);
    }
    if (o1 < b) blend(o1, b);
    lastV = v;
  }
}

void BandCompositor::DrawItem(const Item& it, Box clip, const kernels::Set& k) {
  Box c = Intersect(it.bounds, clip);
  if (c.Empty()) return;
  const Frame& f = *frame_;
  switch (it.kind) {
    case Kind::Picture:
      DrawPictureRows(it, c, k);
      break;
    case Kind::Scaled:
      DrawScaledRows(it, c, k);
      break;
    case Kind::Fill:
      if ((it.premul >> 24) == 255) {
        k.fillRect(PixelRow(c.y0) + static_cast<std::ptrdiff_t>(c.x0) * 4, surface_->pitch, c.x1 - c.x0, c.y1 - c.y0, it.premul);
        break;
      }
      for (int y = c.y0; y < c.y1; ++y) k.overConst(reinterpret_cast<uint32_t*>(PixelRow(y)) + c.x0, c.x1 - c.x0, it.premul);
      break;
    case Kind::Line:
      for (uint32_t s = it.seg0; s < it.seg1; ++s) f.segs[s].Draw(static_cast<uint8_t*>(surface_->pixels), surface_->pitch, c, k);
      break;
  }
  pixelsDrawn_ += c.Area();
}

// Spans of [x0, x1) not in the sorted, disjoint occ_ list. A narrow hidden run inside [x0, x1) is drawn over
// rather than split around: columns of a few pixels between cells, row after row, cost more than the pixels
// the cells then cover again.
void BandCompositor::Uncovered(int x0, int x1, std::vector<Span>& out) const {
  for (const Span& o : occ_) {
    if (o.x1 <= x0) continue;
    if (o.x0 >= x1) break;
    if (o.x0 > x0 && o.x1 < x1 && o.x1 - o.x0 < kMinHidden) continue;
    if (o.x0 > x0) out.push_back({x0, o.x0});
    x0 = std::max(x0, o.x1);
    if (x0 >= x1) return;
  }
  if (x0 < x1) out.push_back({x0, x1});
}

void BandCompositor::Cover(int x0, int x1) {
  if (x0 >= x1) return;
  spanScratch_.clear();
  bool placed = false;
  for (const Span& o : occ_) {
    if (o.x1 < x0 || placed) {
      spanScratch_.push_back(o);
    } else if (o.x0 > x1) {
      spanScratch_.push_back({x0, x1});
      spanScratch_.push_back(o);
      placed = true;
    } else {
      x0 = std::min(x0, o.x0);
      x1 = std::max(x1, o.x1);
    }
  }
  if (!placed) spanScratch_.push_back({x0, x1});
  occ_.swap(spanScratch_);
}

void BandCompositor::DrawBand(const std::vector<uint32_t>& list, int x0, int x1, int y0, int y1, const kernels::Set& k) {
  const Frame& f = *frame_;
  occ_.clear();
  spans_.clear();
  itemSpans_.assign(list.size(), {0, 0});
  // From the top down: what each item shows past the opaque items above it.
  size_t first = 0;
  bool covered = false;
  for (size_t n = list.size(); n-- > 0;) {
    const Item& it = f.items[list[n]];
    uint32_t at = static_cast<uint32_t>(spans_.size());
    Uncovered(std::max(x0, it.bounds.x0), std::min(x1, it.bounds.x1), spans_);
    itemSpans_[n] = {at, static_cast<uint32_t>(spans_.size())};
    if (it.opaque.y0 <= y0 && it.opaque.y1 >= y1) {
      Cover(std::max(x0, it.opaque.x0), std::min(x1, it.opaque.x1));
      if (occ_.size() == 1 && occ_[0].x0 <= x0 && occ_[0].x1 >= x1) {
        first = n;
        covered = true;
        break;
      }
    }
  }
  if (!covered) {
    spanScratch_.clear();
    Uncovered(x0, x1, spanScratch_);
    for (const Span& s : spanScratch_)
      k.fillRect(PixelRow(y0) + static_cast<std::ptrdiff_t>(s.x0) * 4, surface_->pitch, s.x1 - s.x0, y1 - y0, f.background);
  }
  for (size_t n = first; n < list.size(); ++n)
    for (uint32_t s = itemSpans_[n].first; s < itemSpans_[n].second; ++s) DrawItem(f.items[list[n]], {spans_[s].x0, y0, spans_[s].x1, y1}, k);
}

void BandCompositor::Draw(SDL_Surface* target, const Frame& frame, Box r, const kernels::Set& k) {
  surface_ = target;
  frame_ = &frame;
  const Frame& f = *frame_;
  int b0 = r.y0 / kBandRows, b1 = (r.y1 - 1) / kBandRows;
  size_t bands = static_cast<size_t>(b1 - b0 + 1);
  if (bandItems_.size() < bands) bandItems_.resize(bands);
  for (size_t b = 0; b < bands; ++b) bandItems_[b].clear();
  for (uint32_t i = 0; i < f.items.size(); ++i) {
    Box bb = Intersect(f.items[i].bounds, r);
    if (bb.Empty()) continue;
    for (int b = bb.y0 / kBandRows; b <= (bb.y1 - 1) / kBandRows; ++b) bandItems_[static_cast<size_t>(b - b0)].push_back(i);
  }
  for (int b = b0; b <= b1; ++b) {
    int y0 = std::max(r.y0, b * kBandRows), y1 = std::min(r.y1, (b + 1) * kBandRows);
    const std::vector<uint32_t>& list = bandItems_[static_cast<size_t>(b - b0)];
    // The band is cut where an opaque picture begins or ends, so each part knows everything that hides it.
    cuts_.assign({y0, y1});
    // Boxes too narrow to part what lies under them (a cell, a letter's stroke) cut nothing either.
    for (uint32_t i : list) {
      const Box& o = f.items[i].opaque;
      if (o.x1 - o.x0 < kMinHidden) continue;
      if (o.y0 > y0 && o.y0 < y1) cuts_.push_back(o.y0);
      if (o.y1 > y0 && o.y1 < y1) cuts_.push_back(o.y1);
    }
    // A row of cells begins and ends on the same lines: each line counts once.
    std::sort(cuts_.begin(), cuts_.end());
    cuts_.erase(std::unique(cuts_.begin(), cuts_.end()), cuts_.end());
    if (cuts_.size() == 2 || cuts_.size() > 12) {
      DrawBand(list, r.x0, r.x1, y0, y1, k);
      continue;
    }
    for (size_t c = 0; c + 1 < cuts_.size(); ++c) {
      int sy0 = cuts_[c], sy1 = cuts_[c + 1];
      part_.clear();
      for (uint32_t i : list)
        if (f.items[i].bounds.y0 < sy1 && f.items[i].bounds.y1 > sy0) part_.push_back(i);
      DrawBand(part_, r.x0, r.x1, sy0, sy1, k);
    }
  }
}

}  // namespace eng::render
