// The runs of one row of a picture ready to blend, worked out from its premultiplied pixels alone: the band
// compositor copies, fills or blends each as it needs. Pure data in, data out.
#pragma once
#include <cstdint>

namespace eng::render {

// Per row: [t0, t1) holds every pixel that is not fully transparent, [o0, o1) is its longest fully opaque run
// (empty: o0 = o1 = t1), and [s0, s1) inside it the longest run of one colour, solid, when that is long enough
// to be worth a fill (else empty: s0 = s1 = o1). A row blends as over [t0, o0), copy [o0, s0), fill [s0, s1),
// copy [s1, o1), over [o1, t1): a panel's row is mostly one colour between its borders, and a fill reads no
// source (a large picture's rows come from memory, not from the cache).
struct RowRuns {
  uint16_t t0, t1, o0, o1, s0, s1;
  uint32_t solid;
};
// One-colour runs shorter than this are copied with the rest of the opaque run: a small picture's source is in
// the cache, and three calls for a short row cost more than the reads they save.
constexpr int kMinSolid = 128;

// The runs of a row of w premultiplied pixels.
RowRuns RunsOf(const uint32_t* row, int w);

}  // namespace eng::render
