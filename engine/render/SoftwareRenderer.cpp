#include "engine/render/SoftwareRenderer.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/log/Log.h"

namespace engine {

static_assert(std::endian::native == std::endian::little, "pixels are packed as RGBA bytes in memory");

namespace {
inline std::uint32_t Mul255(std::uint32_t a, std::uint32_t b) {
    std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

inline std::uint32_t Pack(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}

template <BlendMode M>
inline std::uint32_t Blend(std::uint32_t dst, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    std::uint32_t dr = dst & 0xFF, dg = (dst >> 8) & 0xFF, db = (dst >> 16) & 0xFF, da = dst >> 24;
    if constexpr (M == BlendMode::Alpha) {
        if (a == 255) return Pack(r, g, b, 255);
        // Red and blue share one multiply, green another: the usual packed "over".
        std::uint32_t a256 = a + (a >> 7), k = 256 - a256;
        std::uint32_t srb = r | (b << 16), drb = dst & 0x00FF00FF;
        std::uint32_t rb = ((srb * a256 + drb * k) >> 8) & 0x00FF00FF;
        std::uint32_t gg = (((g << 8) * a256 + (dst & 0x0000FF00) * k) >> 8) & 0x0000FF00;
        return rb | gg | ((a + ((da * k) >> 8)) << 24);
    } else if constexpr (M == BlendMode::Additive) {
        return Pack(std::min<std::uint32_t>(255, dr + Mul255(r, a)), std::min<std::uint32_t>(255, dg + Mul255(g, a)),
                    std::min<std::uint32_t>(255, db + Mul255(b, a)), da);
    } else if constexpr (M == BlendMode::Multiply) {
        std::uint32_t k = 255 - a;
        return Pack(std::min<std::uint32_t>(255, Mul255(r, dr) + Mul255(dr, k)),
                    std::min<std::uint32_t>(255, Mul255(g, dg) + Mul255(dg, k)),
                    std::min<std::uint32_t>(255, Mul255(b, db) + Mul255(db, k)), da);
    } else {
        return Pack(r, g, b, a);
    }
}

// Floor and ceiling for values well inside the int range, without a libm call.
inline int FloorInt(float t) {
    int i = static_cast<int>(t);
    return t < static_cast<float>(i) ? i - 1 : i;
}
inline int CeilInt(float t) {
    int i = static_cast<int>(t);
    return t > static_cast<float>(i) ? i + 1 : i;
}


inline std::uint32_t Lerp32(std::uint32_t p, std::uint32_t q, std::uint32_t t) {  // t: 0..256
    std::uint32_t rb = (((p & 0x00FF00FF) * (256 - t) + (q & 0x00FF00FF) * t) >> 8) & 0x00FF00FF;
    std::uint32_t ag = (((p >> 8) & 0x00FF00FF) * (256 - t) + ((q >> 8) & 0x00FF00FF) * t) & 0xFF00FF00;
    return rb | ag;
}

inline std::uint32_t Bilinear(const std::uint32_t* px, int w, int h, float u, float v) {
    // Shifted by one texel so the truncation below floors for the first half-texel too.
    u += 0.5f;
    v += 0.5f;
    int xi = static_cast<int>(u), yi = static_cast<int>(v);
    auto tx = static_cast<std::uint32_t>((u - xi) * 256.0f), ty = static_cast<std::uint32_t>((v - yi) * 256.0f);
    int xa = std::clamp(xi - 1, 0, w - 1), xb = std::clamp(xi, 0, w - 1);
    int ya = std::clamp(yi - 1, 0, h - 1), yb = std::clamp(yi, 0, h - 1);
    const std::uint32_t* ra = px + ya * w;
    const std::uint32_t* rb = px + yb * w;
    return Lerp32(Lerp32(ra[xa], ra[xb], tx), Lerp32(rb[xa], rb[xb], tx), ty);
}

// One row of a triangle. The per-pixel work is chosen once per triangle by
// template parameters, which keeps the inner loop free of branches.
struct SpanState {
    float r, g, b, a, drdx, dgdx, dbdx, dadx;  // colour, 0..255, when not uniform
    std::uint32_t ur, ug, ub, ua;              // colour when uniform
    float u, v, dudx, dvdx;                    // texels of `level`
    const std::uint32_t* texels;
    int tw, th;
};

#if defined(__SSE2__)
// Four pixels at a time, eight bits per channel widened to sixteen: the same
// integer arithmetic as Blend<Alpha> and Mul255, so the image does not depend
// on which path drew it.
inline __m128i Mul255x8(__m128i a, __m128i b) {
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// `src` (straight colours, 16 bits per channel, two pixels) "over" `dst` (same layout).
inline __m128i Over8(__m128i src, __m128i dst) {
    // Per pixel: weights a256 for colour, 256 for the alpha lane (a + da * k / 256).
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    __m128i a256 = _mm_add_epi16(a, _mm_srli_epi16(a, 7));
    __m128i k = _mm_sub_epi16(_mm_set1_epi16(256), a256);
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    __m128i w = _mm_or_si128(_mm_andnot_si128(alphaLanes, a256), _mm_and_si128(alphaLanes, _mm_set1_epi16(256)));
    __m128i sum = _mm_add_epi16(_mm_mullo_epi16(src, w), _mm_mullo_epi16(dst, k));
    return _mm_srli_epi16(sum, 8);
}

// Four straight RGBA8 pixels "over" four destination pixels.
inline __m128i Over4(__m128i src, __m128i dst) {
    const __m128i zero = _mm_setzero_si128();
    __m128i lo = Over8(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
    __m128i hi = Over8(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
    return _mm_packus_epi16(lo, hi);
}

// Four texels tinted by a uniform colour (16 bits per channel, repeated for two pixels).
inline __m128i Tint4(__m128i texels, __m128i tint) {
    const __m128i zero = _mm_setzero_si128();
    __m128i lo = Mul255x8(_mm_unpacklo_epi8(texels, zero), tint);
    __m128i hi = Mul255x8(_mm_unpackhi_epi8(texels, zero), tint);
    return _mm_packus_epi16(lo, hi);
}

inline __m128i Load4(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store4(std::uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
// Bit i set when pixel i's alpha is zero / is 255.
inline int AlphaZeroMask(__m128i px) {
    return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_srli_epi32(px, 24), _mm_setzero_si128())));
}
inline int AlphaFullMask(__m128i px) {
    return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_srli_epi32(px, 24), _mm_set1_epi32(255))));
}

// A run of texels (already sampled) tinted and laid "over" the row.
inline void TexelsOver(std::uint32_t* out, __m128i t, bool plain, __m128i tint) {
    int zero = AlphaZeroMask(t);
    if (zero == 0xF) return;  // nothing but clear texels: the common case at a sprite's rim
    if (plain) {
        if (AlphaFullMask(t) == 0xF) {
            Store4(out, t);
            return;
        }
    } else {
        t = Tint4(t, tint);
    }
    Store4(out, Over4(t, Load4(out)));
}

// Tinted texels added onto `dst` (one to four pixels), as Blend<Additive>: each
// colour times its alpha, saturating, the destination's alpha kept.
inline __m128i TexelsAdded(__m128i t, __m128i dst, bool plain, __m128i tint) {
    if (!plain) t = Tint4(t, tint);
    const __m128i zero = _mm_setzero_si128();
    const __m128i colourLanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
    auto half = [&](__m128i c) {
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        return _mm_and_si128(Mul255x8(c, a), colourLanes);
    };
    __m128i add = _mm_packus_epi16(half(_mm_unpacklo_epi8(t, zero)), half(_mm_unpackhi_epi8(t, zero)));
    return _mm_adds_epu8(dst, add);
}

// Four tinted texels laid on the row by `M`, "over" or added.
template <BlendMode M>
inline void LayTexels(std::uint32_t* out, __m128i t, bool plain, __m128i tint) {
    if constexpr (M == BlendMode::Alpha) {
        TexelsOver(out, t, plain, tint);
    } else {
        if (AlphaZeroMask(t) == 0xF) return;
        Store4(out, TexelsAdded(t, Load4(out), plain, tint));
    }
}

// (p * (256 - t) + q * t) >> 8 per 16-bit channel: Lerp32 on two pixels at once.
// Neither the products nor the sum leave sixteen bits, as both weights add up to 256.
inline __m128i Lerp8(__m128i p, __m128i q, __m128i t) {
    __m128i k = _mm_sub_epi16(_mm_set1_epi16(256), t);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(p, k), _mm_mullo_epi16(q, t)), 8);
}

// Weights of four pixels (one per 32-bit lane) spread over their four channels:
// pixels 0 and 1 in `lo`, 2 and 3 in `hi`.
inline void SpreadWeights(__m128i w, __m128i& lo, __m128i& hi) {
    __m128i w16 = _mm_packs_epi32(w, w);
    __m128i pairs = _mm_unpacklo_epi16(w16, w16);
    lo = _mm_unpacklo_epi32(pairs, pairs);
    hi = _mm_unpackhi_epi32(pairs, pairs);
}

// Four Bilinear samples along a span, stepping u and v as the one-pixel loop does.
// Each lane is gathered in registers: four stores then one wide load would stall.
// `Level`: v does not change along the span, so the two rows and their weight
// are worked out once.
template <bool Level>
inline __m128i Bilinear4(const std::uint32_t* px, int w, int h, float& u, float& v, float du, float dv) {
    struct Taps {
        int a0, a1, b0, b1, tx, ty;
    };
    struct Rows {
        const std::uint32_t *ra, *rb;
        int ty;
    };
    auto rows = [&]() __attribute__((always_inline)) {
        float sv = v + 0.5f;
        int yi = static_cast<int>(sv);
        return Rows{px + std::clamp(yi - 1, 0, h - 1) * w, px + std::clamp(yi, 0, h - 1) * w,
                    static_cast<int>(static_cast<std::uint32_t>((sv - yi) * 256.0f))};
    };
    Rows level{};
    if constexpr (Level) level = rows();
    auto taps = [&]() __attribute__((always_inline)) {
        float su = u + 0.5f;
        int xi = static_cast<int>(su);
        int xa = std::clamp(xi - 1, 0, w - 1), xb = std::clamp(xi, 0, w - 1);
        Rows r = Level ? level : rows();
        u += du;
        if constexpr (!Level) v += dv;
        return Taps{static_cast<int>(r.ra[xa]), static_cast<int>(r.ra[xb]), static_cast<int>(r.rb[xa]),
                    static_cast<int>(r.rb[xb]), static_cast<int>(static_cast<std::uint32_t>((su - xi) * 256.0f)), r.ty};
    };
    const Taps p0 = taps(), p1 = taps(), p2 = taps(), p3 = taps();
    auto gather = [&](int Taps::*m) { return _mm_setr_epi32(p0.*m, p1.*m, p2.*m, p3.*m); };
    const __m128i zero = _mm_setzero_si128();
    __m128i txLo, txHi, tyLo, tyHi;
    SpreadWeights(gather(&Taps::tx), txLo, txHi);
    SpreadWeights(gather(&Taps::ty), tyLo, tyHi);
    __m128i A0 = gather(&Taps::a0), A1 = gather(&Taps::a1), B0 = gather(&Taps::b0), B1 = gather(&Taps::b1);
    auto half = [&](auto unpack, __m128i wx, __m128i wy) {
        __m128i top = Lerp8(unpack(A0, zero), unpack(A1, zero), wx);
        __m128i bottom = Lerp8(unpack(B0, zero), unpack(B1, zero), wx);
        return Lerp8(top, bottom, wy);
    };
    __m128i lo = half([](__m128i a, __m128i b) { return _mm_unpacklo_epi8(a, b); }, txLo, tyLo);
    __m128i hi = half([](__m128i a, __m128i b) { return _mm_unpackhi_epi8(a, b); }, txHi, tyHi);
    return _mm_packus_epi16(lo, hi);
}
#endif

template <BlendMode M, bool Textured, bool Bilin, bool Uniform>
void RunSpan(std::uint32_t* row, int xa, int xb, SpanState& st) {
    // Everything in locals: the writes to `row` could otherwise alias the state.
    const SpanState s = st;
    if constexpr (!Textured && Uniform && (M == BlendMode::Alpha || M == BlendMode::None)) {
        if (s.ua == 255 || M == BlendMode::None) {
            std::fill(row + xa, row + xb + 1, Pack(s.ur, s.ug, s.ub, s.ua));
            return;
        }
    }
    const std::uint32_t ur = s.ur, ug = s.ug, ub = s.ub, ua = s.ua;
    const bool white = ur == 255 && ug == 255 && ub == 255;
    const std::uint32_t* texels = s.texels;
    const int tw = s.tw, th = s.th;
    float r = s.r, g = s.g, b = s.b, a = s.a, u = s.u, v = s.v;
#if defined(__SSE2__)
    if constexpr (M == BlendMode::Alpha || M == BlendMode::Additive) {
        if constexpr (!Textured && Uniform) {
            int x = xa;
            if constexpr (M == BlendMode::Alpha) {
                const __m128i src = _mm_set1_epi32(static_cast<int>(Pack(ur, ug, ub, ua)));
                for (; x + 3 <= xb; x += 4) Store4(row + x, Over4(src, Load4(row + x)));
            } else {
                // Saturating adds; the alpha byte adds nothing.
                const __m128i add = _mm_set1_epi32(static_cast<int>(Pack(Mul255(ur, ua), Mul255(ug, ua), Mul255(ub, ua), 0)));
                for (; x + 3 <= xb; x += 4) Store4(row + x, _mm_adds_epu8(Load4(row + x), add));
            }
            xa = x;
            if (xa > xb) return;
        }
    }
    if constexpr (M == BlendMode::Alpha && !Textured && !Uniform) {
        // Colour interpolated across the span: four channels stepped as one vector.
        __m128 c = _mm_setr_ps(r, g, b, a);
        const __m128 dc = _mm_setr_ps(s.drdx, s.dgdx, s.dbdx, s.dadx);
        const __m128 lo = _mm_setzero_ps(), hi = _mm_set1_ps(255.0f);
        auto next = [&]() __attribute__((always_inline)) {
            __m128i ci = _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(c, lo), hi));
            c = _mm_add_ps(c, dc);
            return ci;
        };
        int x = xa;
        for (; x + 3 <= xb; x += 4) {
            __m128i p0 = next(), p1 = next(), p2 = next(), p3 = next();
            __m128i src = _mm_packus_epi16(_mm_packs_epi32(p0, p1), _mm_packs_epi32(p2, p3));
            if (AlphaZeroMask(src) == 0xF) continue;
            Store4(row + x, Over4(src, Load4(row + x)));
        }
        alignas(16) float rest[4];
        _mm_store_ps(rest, c);
        r = rest[0], g = rest[1], b = rest[2], a = rest[3];
        xa = x;
        if (xa > xb) return;
    }
    if constexpr ((M == BlendMode::Alpha || M == BlendMode::Additive) && Textured && Uniform && !Bilin) {
        // Nearest texels, four at a time when the span stays inside the texture.
        float n = static_cast<float>(xb - xa);
        float ue = u + s.dudx * n, ve = v + s.dvdx * n;
        if (xb - xa >= 3 && std::min(u, ue) >= 0 && std::max(u, ue) < tw && std::min(v, ve) >= 0 &&
            std::max(v, ve) < th) {
            const bool plain = white && ua == 255;
            const __m128i tint = _mm_setr_epi16(static_cast<short>(ur), static_cast<short>(ug), static_cast<short>(ub),
                                                static_cast<short>(ua), static_cast<short>(ur), static_cast<short>(ug),
                                                static_cast<short>(ub), static_cast<short>(ua));
            auto fu = static_cast<std::int32_t>(u * 65536.0f), fv = static_cast<std::int32_t>(v * 65536.0f);
            auto du = static_cast<std::int32_t>(s.dudx * 65536.0f), dv = static_cast<std::int32_t>(s.dvdx * 65536.0f);
            int x = xa;
            if (dv == 0) {
                const std::uint32_t* texRow = texels + (fv >> 16) * tw;
                for (; x + 3 <= xb; x += 4, fu += 4 * du) {
                    __m128i t = _mm_setr_epi32(static_cast<int>(texRow[fu >> 16]), static_cast<int>(texRow[(fu + du) >> 16]),
                                               static_cast<int>(texRow[(fu + 2 * du) >> 16]),
                                               static_cast<int>(texRow[(fu + 3 * du) >> 16]));
                    LayTexels<M>(row + x, t, plain, tint);
                }
            } else {
                auto at = [&](int i) {
                    return static_cast<int>(texels[((fv + i * dv) >> 16) * tw + ((fu + i * du) >> 16)]);
                };
                for (; x + 3 <= xb; x += 4, fu += 4 * du, fv += 4 * dv) {
                    __m128i t = _mm_setr_epi32(at(0), at(1), at(2), at(3));
                    LayTexels<M>(row + x, t, plain, tint);
                }
            }
            for (; x <= xb; ++x, fu += du, fv += dv) {
                __m128i t = _mm_cvtsi32_si128(static_cast<int>(texels[(fv >> 16) * tw + (fu >> 16)]));
                __m128i d = _mm_cvtsi32_si128(static_cast<int>(row[x]));
                if constexpr (M == BlendMode::Alpha) {
                    if (!plain) t = Tint4(t, tint);
                    d = Over4(t, d);
                } else {
                    d = TexelsAdded(t, d, plain, tint);
                }
                row[x] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(d));
            }
            return;
        }
    }
    if constexpr ((M == BlendMode::Alpha || M == BlendMode::Additive) && Textured && Uniform && Bilin) {
        // Magnified art, mostly backdrops stretched over the whole screen (and
        // the world added back three times when its colours are split).
        // Coordinates below -0.5 would make the weights wrap; leave those to the loop below.
        float n = static_cast<float>(xb - xa);
        if (std::min(u, u + s.dudx * n) > -0.25f && std::min(v, v + s.dvdx * n) > -0.25f) {
            const bool plain = white && ua == 255;
            const __m128i tint = _mm_setr_epi16(static_cast<short>(ur), static_cast<short>(ug), static_cast<short>(ub),
                                                static_cast<short>(ua), static_cast<short>(ur), static_cast<short>(ug),
                                                static_cast<short>(ub), static_cast<short>(ua));
            int x = xa;
            if (s.dvdx == 0.0f) {
                for (; x + 3 <= xb; x += 4)
                    LayTexels<M>(row + x, Bilinear4<true>(texels, tw, th, u, v, s.dudx, s.dvdx), plain, tint);
            } else {
                for (; x + 3 <= xb; x += 4)
                    LayTexels<M>(row + x, Bilinear4<false>(texels, tw, th, u, v, s.dudx, s.dvdx), plain, tint);
            }
            xa = x;
            if (xa > xb) return;
        }
    }
#endif
    // The colour work for one pixel once its texel is known (white when untextured).
    auto shade = [&](std::uint32_t* out, std::uint32_t t) __attribute__((always_inline)) {
        std::uint32_t cr, cg, cb, ca;
        if constexpr (Uniform) {
            cr = ur, cg = ug, cb = ub, ca = ua;
        } else {
            cr = static_cast<std::uint32_t>(std::clamp(r, 0.0f, 255.0f));
            cg = static_cast<std::uint32_t>(std::clamp(g, 0.0f, 255.0f));
            cb = static_cast<std::uint32_t>(std::clamp(b, 0.0f, 255.0f));
            ca = static_cast<std::uint32_t>(std::clamp(a, 0.0f, 255.0f));
            r += s.drdx, g += s.dgdx, b += s.dbdx, a += s.dadx;
        }
        if constexpr (Textured) {
            std::uint32_t ta = t >> 24;
            if (M != BlendMode::None && ta == 0) return;
            if (M == BlendMode::Alpha && Uniform && white && ua == 255 && ta == 255) {
                *out = t;  // an opaque texel under a plain tint is a copy
                return;
            }
            if (Uniform && white) {
                cr = t & 0xFF, cg = (t >> 8) & 0xFF, cb = (t >> 16) & 0xFF;
                ca = ua == 255 ? ta : Mul255(ca, ta);
            } else {
                cr = Mul255(cr, t & 0xFF), cg = Mul255(cg, (t >> 8) & 0xFF), cb = Mul255(cb, (t >> 16) & 0xFF);
                ca = Mul255(ca, ta);
            }
        }
        if (M != BlendMode::None && ca == 0) return;
        *out = Blend<M>(*out, cr, cg, cb, ca);
    };
    if constexpr (!Textured) {
        for (int x = xa; x <= xb; ++x) shade(row + x, 0);
    } else if constexpr (Bilin) {
        for (int x = xa; x <= xb; ++x) {
            shade(row + x, Bilinear(texels, tw, th, u, v));
            u += s.dudx;
            v += s.dvdx;
        }
    } else {
        float n = static_cast<float>(xb - xa);
        float ue = u + s.dudx * n, ve = v + s.dvdx * n;
        if (std::min(u, ue) >= 0 && std::max(u, ue) < tw && std::min(v, ve) >= 0 && std::max(v, ve) < th) {
            // The whole span samples inside the texture: 16.16 steps and no clamps.
            auto fu = static_cast<std::int32_t>(u * 65536.0f), fv = static_cast<std::int32_t>(v * 65536.0f);
            auto du = static_cast<std::int32_t>(s.dudx * 65536.0f), dv = static_cast<std::int32_t>(s.dvdx * 65536.0f);
            if (dv == 0) {
                const std::uint32_t* texRow = texels + (fv >> 16) * tw;
                for (int x = xa; x <= xb; ++x, fu += du) shade(row + x, texRow[fu >> 16]);
            } else {
                for (int x = xa; x <= xb; ++x, fu += du, fv += dv) shade(row + x, texels[(fv >> 16) * tw + (fu >> 16)]);
            }
        } else {
            for (int x = xa; x <= xb; ++x) {
                int iu = std::clamp(static_cast<int>(u), 0, tw - 1);
                int iv = std::clamp(static_cast<int>(v), 0, th - 1);
                shade(row + x, texels[iv * tw + iu]);
                u += s.dudx;
                v += s.dvdx;
            }
        }
    }
}

using SpanFn = void (*)(std::uint32_t*, int, int, SpanState&);

template <BlendMode M>
SpanFn PickSpan(bool textured, bool bilinear, bool uniform) {
    if (!textured) return uniform ? RunSpan<M, false, false, true> : RunSpan<M, false, false, false>;
    if (bilinear) return uniform ? RunSpan<M, true, true, true> : RunSpan<M, true, true, false>;
    return uniform ? RunSpan<M, true, false, true> : RunSpan<M, true, false, false>;
}

SpanFn PickSpan(BlendMode m, bool textured, bool bilinear, bool uniform) {
    switch (m) {
        case BlendMode::Alpha: return PickSpan<BlendMode::Alpha>(textured, bilinear, uniform);
        case BlendMode::Additive: return PickSpan<BlendMode::Additive>(textured, bilinear, uniform);
        case BlendMode::Multiply: return PickSpan<BlendMode::Multiply>(textured, bilinear, uniform);
        case BlendMode::None: return PickSpan<BlendMode::None>(textured, bilinear, uniform);
    }
    return PickSpan<BlendMode::Alpha>(textured, bilinear, uniform);
}

int WorkerCount();

bool OverBright(Color c) { return c.r > 1.001f || c.g > 1.001f || c.b > 1.001f; }
}  // namespace

// Everything about a queued triangle that does not depend on the rows being
// drawn: worked out once per flush, then shared by every strip it touches.
struct SoftwareRenderer::Prepared {
    int y0 = 0, y1 = 0;    // rows [y0, y1); empty when y0 >= y1
    int bx0 = 0, bx1 = 0;  // columns [bx0, bx1) of the clipped bounding box
    float ea[3], eb[3], ec[3];
    float slope[3] = {}, intercept[3] = {};
    bool inclusive[3];
    bool uniform = true, textured = false;
    // Attributes at (x, y): value + dx * (x - ox) + dy * (y - oy).
    float ox = 0, oy = 0;
    float c0[4], dcdy[4];
    float u0 = 0, v0 = 0, dudy = 0, dvdy = 0;
    SpanFn span = nullptr;
    SpanState st{};
    Surface* dst = nullptr;
};

SoftwareRenderer::SoftwareRenderer(TextureSize size) : workers_(WorkerCount()) {
    screen_.w = std::max(1, size.width);
    screen_.h = std::max(1, size.height);
    screen_.px.assign(static_cast<std::size_t>(screen_.w) * screen_.h, Pack(0, 0, 0, 255));
}

SoftwareRenderer::Surface& SoftwareRenderer::Target() {
    TextureId t = frames_.back().target;
    if (t == kNoTexture) return screen_;
    return textures_.at(t).mips[0];
}

TextureSize SoftwareRenderer::TargetSize() const {
    TextureId t = frames_.back().target;
    return t == kNoTexture ? OutputSize() : GetTextureSize(t);
}

void SoftwareRenderer::BeginFrame(Color clear) {
    Flush();
    stats_ = {};
    ResetTargets();
    blend_ = BlendMode::Alpha;
    // Queued when the first draw reaches the screen: a frame that begins by
    // copying a stretched picture over all of it never fills it twice.
    clearPending_ = true;
    pendingClear_ = clear;
}

void SoftwareRenderer::ClearScreenIfPending() {
    if (!clearPending_) return;
    clearPending_ = false;
    QueueClear(screen_, pendingClear_);
}

void SoftwareRenderer::Present() {
    ClearScreenIfPending();
    if (!presenter_) return;
    Flush();
    presenter_(screen_.px.data(), {screen_.w, screen_.h});
}

void SoftwareRenderer::Resize(TextureSize size) {
    // Called every frame by the window: the same size changes nothing, and
    // what is queued is flushed by the next present.
    const int w = std::max(1, size.width), h = std::max(1, size.height);
    if (w == screen_.w && h == screen_.h) return;
    Flush();
    screen_.w = w;
    screen_.h = h;
    screen_.px.assign(static_cast<std::size_t>(w) * h, Pack(0, 0, 0, 255));
}

void SoftwareRenderer::Clear(Color c) {
    if (frames_.back().target == kNoTexture) clearPending_ = false;  // replaced
    QueueClear(Target(), c);
    TextureId t = frames_.back().target;
    if (t != kNoTexture) MarkWhole(textures_.at(t));
}

void SoftwareRenderer::QueueClear(Surface& s, Color c) {
    // Queued as two copied triangles over the whole target, so the workers clear
    // their own rows instead of the calling thread filling the screen alone.
    const float w = static_cast<float>(s.w), h = static_cast<float>(s.h);
    const Color clamped{std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
                        std::clamp(c.a, 0.0f, 1.0f)};
    const Vertex tl{{0, 0}, clamped}, tr{{w, 0}, clamped}, br{{w, h}, clamped}, bl{{0, h}, clamped};
    const ClipBox whole{0, 0, s.w, s.h};
    tris_.push_back({{tl, tr, br}, nullptr, &s, whole, BlendMode::None, false});
    tris_.push_back({{tl, br, bl}, nullptr, &s, whole, BlendMode::None, false});
}

namespace {
// Box-filtered half of `src` into `dst`, for the destination rows and columns
// [x0, x1) x [y0, y1). Colour is averaged weighted by alpha, so transparent
// texels do not darken edges.
void Downsample(const std::uint32_t* src, int sw, int sh, std::uint32_t* dst, int dw, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y) {
        int sy = std::min(y * 2, sh - 1), sy1 = std::min(sy + 1, sh - 1);
        const std::uint32_t* ra = src + static_cast<std::size_t>(sy) * sw;
        const std::uint32_t* rb = src + static_cast<std::size_t>(sy1) * sw;
        std::uint32_t* out = dst + static_cast<std::size_t>(y) * dw;
        for (int x = x0; x < x1; ++x) {
            int sx = std::min(x * 2, sw - 1), sx1 = std::min(sx + 1, sw - 1);
            std::uint32_t q[4] = {ra[sx], ra[sx1], rb[sx], rb[sx1]};
            if ((q[0] | q[1] | q[2] | q[3]) == 0) {
                out[x] = 0;  // clear: most of a glyph atlas or a sprite's rim
                continue;
            }
            std::uint32_t r = 0, g = 0, b = 0, a = 0;
            for (std::uint32_t p : q) {
                std::uint32_t pa = p >> 24;
                r += (p & 0xFF) * pa;
                g += ((p >> 8) & 0xFF) * pa;
                b += ((p >> 16) & 0xFF) * pa;
                a += pa;
            }
            out[x] = a ? Pack(r / a, g / a, b / a, (a + 2) / 4) : 0;
        }
    }
}
}  // namespace

void SoftwareRenderer::MarkDirty(Texture& t, int x0, int y0, int x1, int y1) {
    if (!t.mipsDirty) {
        t.dirty = {x0, y0, x1, y1};
    } else {
        t.dirty = {std::min(t.dirty.x0, x0), std::min(t.dirty.y0, y0), std::max(t.dirty.x1, x1),
                   std::max(t.dirty.y1, y1)};
    }
    t.mipsDirty = true;
}

void SoftwareRenderer::BuildMips(Texture& t) {
    // Halves down to a few pixels: drawing art at a fraction of its painted
    // size then samples a level close to the screen's scale.
    std::size_t levels = 1;
    for (int w = t.mips[0].w, h = t.mips[0].h; w > 4 && h > 4; w = std::max(1, w / 2), h = std::max(1, h / 2)) ++levels;
    ClipBox d = t.dirty;
    if (t.mips.size() != levels) {
        // A new chain: every level from scratch.
        t.mips.resize(levels);
        d = {0, 0, t.mips[0].w, t.mips[0].h};
        for (std::size_t i = 1; i < levels; ++i) {
            t.mips[i].w = std::max(1, t.mips[i - 1].w / 2);
            t.mips[i].h = std::max(1, t.mips[i - 1].h / 2);
            t.mips[i].px.assign(static_cast<std::size_t>(t.mips[i].w) * t.mips[i].h, 0);
        }
    }
    // Only the part under the changed pixels, level by level: a glyph added to
    // the atlas costs its own few texels, not the whole chain.
    for (std::size_t i = 1; i < levels; ++i) {
        const Surface& src = t.mips[i - 1];
        Surface& dst = t.mips[i];
        d = {std::clamp(d.x0 / 2, 0, dst.w), std::clamp(d.y0 / 2, 0, dst.h), std::clamp((d.x1 + 1) / 2, 0, dst.w),
             std::clamp((d.y1 + 1) / 2, 0, dst.h)};
        if (d.x0 >= d.x1 || d.y0 >= d.y1) break;
        Downsample(src.px.data(), src.w, src.h, dst.px.data(), dst.w, d.x0, d.y0, d.x1, d.y1);
    }
    t.mipsDirty = false;
}

TextureId SoftwareRenderer::CreateTexture(int width, int height, const std::uint8_t* rgba, TextureOptions options) {
    if (width <= 0 || height <= 0) {
        Log::Error("[Render] texture size must be positive");
        return kNoTexture;
    }
    Texture t;
    t.filter = options.filter;
    Surface s;
    s.w = width;
    s.h = height;
    s.px.assign(static_cast<std::size_t>(width) * height, 0);
    if (rgba) std::memcpy(s.px.data(), rgba, s.px.size() * 4);
    t.mips.push_back(std::move(s));
    MarkDirty(t, 0, 0, width, height);
    BuildMips(t);
    TextureId id = nextId_++;
    textures_.emplace(id, std::move(t));
    return id;
}

bool SoftwareRenderer::UpdateTexture(TextureId texture, const std::uint8_t* rgba) {
    TextureSize s = GetTextureSize(texture);
    return UpdateTextureRegion(texture, 0, 0, s.width, s.height, rgba);
}

bool SoftwareRenderer::UpdateTextureRegion(TextureId texture, int x, int y, int w, int h, const std::uint8_t* rgba) {
    auto it = textures_.find(texture);
    if (it == textures_.end() || it->second.target || !rgba) return false;
    Flush();
    Texture& t = it->second;
    Surface& s = t.mips[0];
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > s.w || y + h > s.h) return false;
    for (int row = 0; row < h; ++row)
        std::memcpy(&s.px[static_cast<std::size_t>(y + row) * s.w + x], rgba + static_cast<std::size_t>(row) * w * 4,
                    static_cast<std::size_t>(w) * 4);
    MarkDirty(t, x, y, x + w, y + h);
    for (TextureId& v : t.variants) {
        TextureId stale = std::exchange(v, kNoTexture);
        if (stale != kNoTexture) DestroyTexture(stale);
    }
    return true;
}

void SoftwareRenderer::DestroyTexture(TextureId texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    Flush();
    TextureId v0 = it->second.variants[0], v1 = it->second.variants[1];
    textures_.erase(it);
    if (v0 != kNoTexture) DestroyTexture(v0);
    if (v1 != kNoTexture) DestroyTexture(v1);
}

TextureSize SoftwareRenderer::GetTextureSize(TextureId texture) const {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return {};
    return {it->second.mips[0].w, it->second.mips[0].h};
}

TextureId SoftwareRenderer::VariantOf(TextureId texture, TextureVariant variant) {
    auto it = textures_.find(texture);
    if (it == textures_.end() || it->second.target) return texture;
    int slot = static_cast<int>(variant);
    if (it->second.variants[slot] != kNoTexture) return it->second.variants[slot];
    Surface src = it->second.mips[0];
    MakeVariant({reinterpret_cast<std::uint8_t*>(src.px.data()), src.px.size() * 4}, variant);
    TextureId v = CreateTexture(src.w, src.h, reinterpret_cast<const std::uint8_t*>(src.px.data()),
                                {it->second.filter});
    textures_.at(texture).variants[slot] = v;  // CreateTexture may have rehashed
    return v;
}

TextureId SoftwareRenderer::CreateRenderTarget(int width, int height) {
    TextureId id = CreateTexture(width, height, nullptr);
    if (id != kNoTexture) {
        Texture& t = textures_.at(id);
        t.target = true;
        t.mips.resize(1);
    }
    return id;
}

void SoftwareRenderer::PushRenderTarget(TextureId target) {
    auto it = textures_.find(target);
    if (it == textures_.end() || !it->second.target) {
        Log::Error("[Render] PushRenderTarget: " + std::to_string(target) + " is not a render target");
        frames_.push_back(frames_.back());
        return;
    }
    Flush();
    frames_.push_back({target, {}});
}

void SoftwareRenderer::PopRenderTarget() {
    // The target may be drawn from next, by any worker: finish it first.
    Flush();
    if (frames_.size() > 1) frames_.pop_back();
}

void SoftwareRenderer::PushClip(Rect rect) { PushClipWithin(rect); }

void SoftwareRenderer::PopClip() {
    if (!Clips().empty()) Clips().pop_back();
}

SoftwareRenderer::ClipBox SoftwareRenderer::Clip() const {
    Rect c = CurrentClip();
    TextureSize s = TargetSize();
    return {std::clamp(static_cast<int>(std::floor(c.x + 0.5f)), 0, s.width),
            std::clamp(static_cast<int>(std::floor(c.y + 0.5f)), 0, s.height),
            std::clamp(static_cast<int>(std::floor(c.x + c.w + 0.5f)), 0, s.width),
            std::clamp(static_cast<int>(std::floor(c.y + c.h + 0.5f)), 0, s.height)};
}

void SoftwareRenderer::Prepare(const Tri& tri, Prepared& out) {
    out.y0 = out.y1 = 0;
    const Vertex &A = tri.v[0], &B = tri.v[1], &C = tri.v[2];
    Texture* tex = tri.tex;
    const bool glow = tri.glow;
    const Vertex* v[3] = {&A, &B, &C};
    float area = (B.position.x - A.position.x) * (C.position.y - A.position.y) -
                 (B.position.y - A.position.y) * (C.position.x - A.position.x);
    if (std::abs(area) < 1e-6f) return;
    if (area < 0) {
        std::swap(v[1], v[2]);
        area = -area;
    }
    const ClipBox cb = tri.clip;
    float minX = std::min({v[0]->position.x, v[1]->position.x, v[2]->position.x});
    float maxX = std::max({v[0]->position.x, v[1]->position.x, v[2]->position.x});
    float minY = std::min({v[0]->position.y, v[1]->position.y, v[2]->position.y});
    float maxY = std::max({v[0]->position.y, v[1]->position.y, v[2]->position.y});
    int y0 = std::max(cb.y0, static_cast<int>(std::floor(minY))), y1 = std::min(cb.y1, static_cast<int>(std::ceil(maxY)) + 1);
    int bx0 = std::max(cb.x0, static_cast<int>(std::floor(minX))), bx1 = std::min(cb.x1, static_cast<int>(std::ceil(maxX)) + 1);
    if (y0 >= y1 || bx0 >= bx1) return;

    // Edge i is opposite vertex i; E_i(p) = a*x + b*y + c is positive inside
    // and, divided by the area, is vertex i's barycentric weight.
    for (int i = 0; i < 3; ++i) {
        Vec2 p = v[(i + 1) % 3]->position, q = v[(i + 2) % 3]->position;
        // Two triangles walk a shared edge in opposite directions. Working it
        // out from the same end for both makes their coefficients exact
        // negatives, so rounding cannot leave a seam or blend a line twice.
        const bool flip = q.y < p.y || (q.y == p.y && q.x < p.x);
        if (flip) std::swap(p, q);
        float dx = q.x - p.x, dy = q.y - p.y;
        out.ea[i] = -dy;
        out.eb[i] = dx;
        out.ec[i] = dy * p.x - dx * p.y;
        if (flip) {
            out.ea[i] = -out.ea[i];
            out.eb[i] = -out.eb[i];
            out.ec[i] = -out.ec[i];
        }
        // Top-left rule: of two triangles sharing an edge, exactly one owns its pixels.
        out.inclusive[i] = out.ea[i] > 0 || (out.ea[i] == 0 && out.eb[i] > 0);
        // Where the edge crosses a row, as x - 0.5 of the first or last pixel centre inside.
        if (out.ea[i] != 0) {
            out.slope[i] = -out.eb[i] / out.ea[i];
            out.intercept[i] = -out.ec[i] / out.ea[i] - 0.5f;
        }
    }
    const float* ea = out.ea;
    const float* eb = out.eb;
    float inv = 1.0f / area;
    auto grad = [&](float f0, float f1, float f2, float& dfdx, float& dfdy) {
        dfdx = (f0 * ea[0] + f1 * ea[1] + f2 * ea[2]) * inv;
        dfdy = (f0 * eb[0] + f1 * eb[1] + f2 * eb[2]) * inv;
    };

    auto colorOf = [&](const Vertex* p) {
        Color c = p->color;
        if (glow) c = {std::max(c.r - 1.0f, 0.0f), std::max(c.g - 1.0f, 0.0f), std::max(c.b - 1.0f, 0.0f), c.a};
        return Color{std::clamp(c.r, 0.0f, 1.0f) * 255.0f, std::clamp(c.g, 0.0f, 1.0f) * 255.0f,
                     std::clamp(c.b, 0.0f, 1.0f) * 255.0f, std::clamp(c.a, 0.0f, 1.0f) * 255.0f};
    };
    Color c0 = colorOf(v[0]), c1 = colorOf(v[1]), c2 = colorOf(v[2]);
    bool uniform = c0 == c1 && c1 == c2;
    SpanState& st = out.st;
    st = {};
    out.ox = v[0]->position.x;
    out.oy = v[0]->position.y;
    if (!uniform) {
        const float f[4][3] = {{c0.r, c1.r, c2.r}, {c0.g, c1.g, c2.g}, {c0.b, c1.b, c2.b}, {c0.a, c1.a, c2.a}};
        float dx[4];
        for (int k = 0; k < 4; ++k) {
            grad(f[k][0], f[k][1], f[k][2], dx[k], out.dcdy[k]);
            out.c0[k] = f[k][0];
        }
        st.drdx = dx[0], st.dgdx = dx[1], st.dbdx = dx[2], st.dadx = dx[3];
    }
    st.ur = static_cast<std::uint32_t>(c0.r + 0.5f), st.ug = static_cast<std::uint32_t>(c0.g + 0.5f),
    st.ub = static_cast<std::uint32_t>(c0.b + 0.5f), st.ua = static_cast<std::uint32_t>(c0.a + 0.5f);
    // A copy writes transparent pixels too; every other mode skips them.
    if (uniform && st.ua == 0 && tri.mode != BlendMode::None) return;
    // The additive pass of a colour that is over-bright in no channel adds nothing.
    if (uniform && tri.mode == BlendMode::Additive && !tex && st.ur == 0 && st.ug == 0 && st.ub == 0) return;

    // Texture coordinates in texels of the mip level that suits the scale.
    const Surface* level = nullptr;
    bool bilinear = false;
    if (tex) {
        const Surface& base = tex->mips[0];
        float tu[3], tv[3];
        for (int i = 0; i < 3; ++i) {
            tu[i] = v[i]->uv.x * base.w;
            tv[i] = v[i]->uv.y * base.h;
        }
        float dudx, dudy, dvdx, dvdy;
        grad(tu[0], tu[1], tu[2], dudx, dudy);
        grad(tv[0], tv[1], tv[2], dvdx, dvdy);
        float tpp = std::sqrt(std::max(dudx * dudx + dvdx * dvdx, dudy * dudy + dvdy * dvdy));
        int li = tpp > 1.0f ? static_cast<int>(std::lround(std::log2(tpp))) : 0;
        li = tex->mipsDirty ? 0 : std::clamp(li, 0, static_cast<int>(tex->mips.size()) - 1);
        level = &tex->mips[li];
        float k = 1.0f / static_cast<float>(1 << li);
        out.u0 = tu[0] * k, out.v0 = tv[0] * k;
        st.dudx = dudx * k, st.dvdx = dvdx * k;
        out.dudy = dudy * k, out.dvdy = dvdy * k;
        bilinear = tex->filter == TextureFilter::Linear && li == 0 && tpp < 0.95f;
        st.texels = level->px.data();
        st.tw = level->w;
        st.th = level->h;
    }
    out.uniform = uniform;
    out.textured = level != nullptr;
    out.span = PickSpan(tri.mode, level != nullptr, bilinear, uniform);
    out.dst = tri.dst;
    out.bx0 = bx0;
    out.bx1 = bx1;
    out.y0 = y0;
    out.y1 = y1;
}

void SoftwareRenderer::RasterRows(const Prepared& p, int ya, int yb) {
    ya = std::max(ya, p.y0);
    yb = std::min(yb, p.y1);
    if (ya >= yb) return;
    SpanState st = p.st;
    Surface& dst = *p.dst;
    const float* ea = p.ea;
    const float* eb = p.eb;
    const float* ec = p.ec;
    // Columns beyond these are clamped anyway; keeps the float to int conversions in range.
    const float tLo = static_cast<float>(p.bx0 - 2), tHi = static_cast<float>(p.bx1 + 2);
    for (int y = ya; y < yb; ++y) {
        float py = y + 0.5f;
        int xa = p.bx0, xb = p.bx1 - 1;
        bool empty = false;
        for (int i = 0; i < 3 && !empty; ++i) {
            if (ea[i] > 0) {
                float t = std::clamp(p.slope[i] * py + p.intercept[i], tLo, tHi);
                int xmin = p.inclusive[i] ? CeilInt(t) : FloorInt(t) + 1;
                xa = std::max(xa, xmin);
            } else if (ea[i] < 0) {
                float t = std::clamp(p.slope[i] * py + p.intercept[i], tLo, tHi);
                int xmax = p.inclusive[i] ? FloorInt(t) : CeilInt(t) - 1;
                xb = std::min(xb, xmax);
            } else {
                float k = eb[i] * py + ec[i];
                if (!(k > 0 || (k == 0 && p.inclusive[i]))) empty = true;
            }
        }
        if (empty || xa > xb) continue;
        float dx = xa + 0.5f - p.ox, dy = py - p.oy;
        if (!p.uniform) {
            st.r = p.c0[0] + p.st.drdx * dx + p.dcdy[0] * dy;
            st.g = p.c0[1] + p.st.dgdx * dx + p.dcdy[1] * dy;
            st.b = p.c0[2] + p.st.dbdx * dx + p.dcdy[2] * dy;
            st.a = p.c0[3] + p.st.dadx * dx + p.dcdy[3] * dy;
        }
        if (p.textured) {
            st.u = p.u0 + p.st.dudx * dx + p.dudy * dy;
            st.v = p.v0 + p.st.dvdx * dx + p.dvdy * dy;
        }
        p.span(&dst.px[static_cast<std::size_t>(y) * dst.w], xa, xb, st);
    }
}

// A few persistent workers that run one job together. Flush hands them strips
// of the target: every pixel belongs to one strip and sees the triangles in the
// order they were drawn, so the image is the same for any number of workers.
class SoftwareRenderer::WorkerPool {
public:
    explicit WorkerPool(int workers) {
        for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
    }
    ~WorkerPool() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }
    // Runs job() on the calling thread and on every worker that wakes before
    // it is over. The job must hand out its work piece by piece and return once
    // all of it is taken: then only the pieces already taken are waited for,
    // not a worker the system has not scheduled yet.
    template <class Job>
    void Run(const Job& fn) {
        const std::function<void()> job = std::cref(fn);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            job_ = &job;
            ++generation_;
        }
        wake_.notify_all();
        job();
        std::unique_lock<std::mutex> lock(mutex_);
        job_ = nullptr;
        done_.wait(lock, [this] { return active_ == 0; });
    }

private:
    void Work() {
        std::uint64_t seen = 0;
        while (true) {
            const std::function<void()>* job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
                if (stop_) return;
                seen = generation_;
                job = job_;
                if (!job) continue;  // woke after the job was over
                ++active_;
            }
            (*job)();
            {
                std::lock_guard<std::mutex> lock(mutex_);
                --active_;
            }
            done_.notify_one();
        }
    }

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void()>* job_ = nullptr;
    std::uint64_t generation_ = 0;
    int active_ = 0;  // workers inside the current job
    bool stop_ = false;
};

namespace {
int WorkerCount() {
    if (const char* env = std::getenv("BRINDLECOVE_RENDER_THREADS")) {
        int n = std::atoi(env);
        if (n >= 1) return std::min(n, 16) - 1;
    }
    // Past a dozen workers the hand-offs cost more than the rows they share out.
    unsigned hw = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(hw, 1u, 12u)) - 1;
}
}  // namespace

struct SoftwareRenderer::Stretch {
    // Column taps, the same for every row: two source columns and the second's weight (0..256).
    struct Tap {
        int a, b;
        std::uint32_t t;
    };
    // Two widened source rows, kept while the rows below still fall between them; one per thread.
    struct Rows {
        std::vector<std::uint32_t> upper, lower;
        int upperRow = -1, lowerRow = -1;
    };

    TextureId source = kNoTexture;
    Surface* dst = nullptr;
    std::vector<Tap> columns;
    float ky = 1.0f;

    static Tap MakeTap(float s, int n) {
        float f = std::floor(s);
        int i = static_cast<int>(f);
        return Tap{std::clamp(i, 0, n - 1), std::clamp(i + 1, 0, n - 1), static_cast<std::uint32_t>((s - f) * 256.0f)};
    }

    void Prepare(const Surface& src) {
        const int dw = dst->w;
        columns.resize(static_cast<std::size_t>(dw));
        const float kx = static_cast<float>(src.w) / static_cast<float>(dw);
        ky = static_cast<float>(src.h) / static_cast<float>(dst->h);
        for (int x = 0; x < dw; ++x) columns[static_cast<std::size_t>(x)] = MakeTap((x + 0.5f) * kx - 0.5f, src.w);
    }

    void Widen(const Surface& src, int row, std::uint32_t* out) const {
        const int dw = dst->w;
        const std::uint32_t* s = src.px.data() + static_cast<std::size_t>(row) * src.w;
        int x = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        for (; x + 4 <= dw; x += 4) {
            const Tap* c = &columns[static_cast<std::size_t>(x)];
            __m128i a = _mm_setr_epi32(static_cast<int>(s[c[0].a]), static_cast<int>(s[c[1].a]),
                                       static_cast<int>(s[c[2].a]), static_cast<int>(s[c[3].a]));
            __m128i b = _mm_setr_epi32(static_cast<int>(s[c[0].b]), static_cast<int>(s[c[1].b]),
                                       static_cast<int>(s[c[2].b]), static_cast<int>(s[c[3].b]));
            __m128i wlo, whi;
            SpreadWeights(_mm_setr_epi32(static_cast<int>(c[0].t), static_cast<int>(c[1].t), static_cast<int>(c[2].t),
                                         static_cast<int>(c[3].t)),
                          wlo, whi);
            __m128i lo = Lerp8(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), wlo);
            __m128i hi = Lerp8(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), whi);
            Store4(out + x, _mm_packus_epi16(lo, hi));
        }
#endif
        for (; x < dw; ++x) {
            const Tap& c = columns[static_cast<std::size_t>(x)];
            out[x] = Lerp32(s[c.a], s[c.b], c.t);
        }
    }

    // Fills the destination rows [y0, y1).
    void FillRows(const Surface& src, int y0, int y1, Rows& r) const {
        const int dw = dst->w;
        if (r.upper.size() != static_cast<std::size_t>(dw)) {
            r.upper.assign(static_cast<std::size_t>(dw), 0);
            r.lower.assign(static_cast<std::size_t>(dw), 0);
            r.upperRow = r.lowerRow = -1;
        }
        for (int y = y0, end = std::min(dst->h, y1); y < end; ++y) {
            Tap t = MakeTap((y + 0.5f) * ky - 0.5f, src.h);
            if (r.upperRow != t.a) {
                if (r.lowerRow == t.a) {
                    std::swap(r.upper, r.lower);
                    std::swap(r.upperRow, r.lowerRow);
                } else {
                    Widen(src, t.a, r.upper.data());
                    r.upperRow = t.a;
                }
            }
            if (r.lowerRow != t.b) {
                Widen(src, t.b, r.lower.data());
                r.lowerRow = t.b;
            }
            std::uint32_t* out = dst->px.data() + static_cast<std::size_t>(y) * dw;
            int x = 0;
#if defined(__SSE2__)
            const __m128i w = _mm_set1_epi16(static_cast<short>(t.t)), zero = _mm_setzero_si128();
            for (; x + 4 <= dw; x += 4) {
                __m128i p = Load4(r.upper.data() + x), q = Load4(r.lower.data() + x);
                __m128i lo = Lerp8(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(q, zero), w);
                __m128i hi = Lerp8(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(q, zero), w);
                Store4(out + x, _mm_packus_epi16(lo, hi));
            }
#endif
            for (; x < dw; ++x)
                out[x] = Lerp32(r.upper[static_cast<std::size_t>(x)], r.lower[static_cast<std::size_t>(x)], t.t);
        }
    }
};

void SoftwareRenderer::Flush() {
    // A pending stretch is laid strip by strip under the triangles drawn over it,
    // when they all go to its target and there are enough to share out.
    const Surface* stretched = stretch_ ? stretch_->dst : nullptr;
    if (stretched && (tris_.size() < 64 || workers_ == 0 ||
                      std::any_of(tris_.begin(), tris_.end(), [stretched](const Tri& t) { return t.dst != stretched; })))
        RunPendingStretch(), stretched = nullptr;
    if (tris_.empty()) return;
    const std::size_t n = tris_.size();
    // Only grown: a resize that shrinks and grows back would value-initialise the tail every time.
    if (prepared_.size() < n) prepared_.resize(n);
    // Small batches are not worth waking anyone for, unless they cover much of
    // the target (a backdrop, a picture of the whole scenery).
    if (n < 64 || workers_ == 0) {
        std::size_t area = 0;
        for (std::size_t i = 0; i < n; ++i) {
            Prepare(tris_[i], prepared_[i]);
            const Prepared& p = prepared_[i];
            if (p.y0 < p.y1 && p.bx0 < p.bx1)
                area += static_cast<std::size_t>(p.y1 - p.y0) * static_cast<std::size_t>(p.bx1 - p.bx0);
        }
        constexpr std::size_t kAreaForWorkers = 128 * 1024;
        if (workers_ == 0 || area < kAreaForWorkers) {
            for (std::size_t i = 0; i < n; ++i) RasterRows(prepared_[i], prepared_[i].y0, prepared_[i].y1);
            tris_.clear();
            return;
        }
        if (!pool_) pool_ = std::make_unique<WorkerPool>(workers_);
    } else {
        if (!pool_) pool_ = std::make_unique<WorkerPool>(workers_);
        // Two passes, each handing out work to whichever thread asks next: the
        // triangles are prepared in batches, then the target is drawn in strips.
        constexpr std::size_t kBatch = 128;
        std::atomic<std::size_t> nextBatch{0};
        pool_->Run([&] {
            for (std::size_t first; (first = nextBatch.fetch_add(kBatch, std::memory_order_relaxed)) < n;)
                for (std::size_t i = first, last = std::min(n, first + kBatch); i < last; ++i)
                    Prepare(tris_[i], prepared_[i]);
        });
    }
    int rows = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (const Prepared& p = prepared_[i]; p.y0 < p.y1) rows = std::max(rows, p.y1);
    const Surface* stretchSource = nullptr;
    if (stretched) {
        auto it = textures_.find(stretch_->source);
        if (it != textures_.end()) {
            stretchSource = &it->second.mips[0];
            stretch_->Prepare(*stretchSource);
            rows = std::max(rows, stretched->h);
        }
    }
    const int strips = (rows + kStripRows - 1) / kStripRows;
    if (strips_.size() < static_cast<std::size_t>(strips)) strips_.resize(strips);
    for (int s = 0; s < strips; ++s) strips_[s].clear();
    for (std::size_t i = 0; i < n; ++i) {
        const Prepared& p = prepared_[i];
        for (int s = p.y0 / kStripRows; s * kStripRows < p.y1; ++s) strips_[s].push_back(static_cast<std::uint32_t>(i));
    }
    std::atomic<int> nextStrip{0};
    pool_->Run([&] {
        Stretch::Rows stretchRows;
        for (int s; (s = nextStrip.fetch_add(1, std::memory_order_relaxed)) < strips;) {
            if (stretchSource) stretch_->FillRows(*stretchSource, s * kStripRows, (s + 1) * kStripRows, stretchRows);
            for (std::uint32_t i : strips_[s]) RasterRows(prepared_[i], s * kStripRows, (s + 1) * kStripRows);
        }
    });
    if (stretch_) stretch_->dst = nullptr;
    tris_.clear();
}

namespace {
// Whether any triangle maps more than about 1.4 texels to a pixel (the scale at
// which sampling picks the first smaller level).
bool NeedsSmallerLevelImpl(std::span<const Vertex> v, std::span<const int> idx, int w, int h) {
    std::size_t n = idx.empty() ? v.size() : idx.size();
    for (std::size_t i = 0; i + 2 < n; i += 3) {
        const Vertex& a = idx.empty() ? v[i] : v[idx[i]];
        const Vertex& b = idx.empty() ? v[i + 1] : v[idx[i + 1]];
        const Vertex& c = idx.empty() ? v[i + 2] : v[idx[i + 2]];
        float e1x = b.position.x - a.position.x, e1y = b.position.y - a.position.y;
        float e2x = c.position.x - a.position.x, e2y = c.position.y - a.position.y;
        float det = e1x * e2y - e2x * e1y;
        if (std::abs(det) < 1e-6f) continue;
        float t1u = (b.uv.x - a.uv.x) * w, t2u = (c.uv.x - a.uv.x) * w;
        float t1v = (b.uv.y - a.uv.y) * h, t2v = (c.uv.y - a.uv.y) * h;
        float dudx = (t1u * e2y - t2u * e1y) / det, dudy = (t2u * e1x - t1u * e2x) / det;
        float dvdx = (t1v * e2y - t2v * e1y) / det, dvdy = (t2v * e1x - t1v * e2x) / det;
        // Sampling takes level 1 from sqrt(2) texels per pixel; a little margin errs towards building.
        if (std::max(dudx * dudx + dvdx * dvdx, dudy * dudy + dvdy * dvdy) > 1.9f) return true;
    }
    return false;
}
}  // namespace

bool SoftwareRenderer::NeedsSmallerLevel(std::span<const Vertex> v, std::span<const int> idx, const Surface& base) {
    return NeedsSmallerLevelImpl(v, idx, base.w, base.h);
}

void SoftwareRenderer::DrawTexture(TextureId texture, Rect dest, Color tint, Rect source) {
    auto it = textures_.find(texture);
    Surface& dst = Target();
    if (blend_ == BlendMode::None && it != textures_.end() && source.w == 0 && tint == Color::White() &&
        it->second.filter == TextureFilter::Linear && &it->second.mips[0] != &dst) {
        const Surface& src = it->second.mips[0];
        ClipBox clip = Clip();
        bool whole = dest.x == 0 && dest.y == 0 && dest.w == static_cast<float>(dst.w) &&
                     dest.h == static_cast<float>(dst.h) && clip.x0 == 0 && clip.y0 == 0 && clip.x1 == dst.w &&
                     clip.y1 == dst.h;
        if (whole && src.w > 0 && src.h > 0 && src.w <= dst.w && src.h <= dst.h) {
            // Whatever is queued for this target (the frame's clear) would be overwritten.
            std::erase_if(tris_, [&dst](const Tri& t) { return t.dst == &dst; });
            if (&dst == &screen_) clearPending_ = false;
            Flush();
            if (!stretch_) stretch_ = std::make_unique<Stretch>();
            stretch_->source = texture;
            stretch_->dst = &dst;
            ++stats_.drawCalls;
            if (TextureId t = frames_.back().target; t != kNoTexture) MarkWhole(textures_.at(t));
            return;
        }
    }
    ShapeRenderer::DrawTexture(texture, dest, tint, source);
}

SoftwareRenderer::~SoftwareRenderer() = default;

void SoftwareRenderer::RunPendingStretch() {
    if (!stretch_ || !stretch_->dst) return;
    Stretch& st = *stretch_;
    auto it = textures_.find(st.source);
    if (it == textures_.end()) {
        st.dst = nullptr;
        return;
    }
    const Surface& src = it->second.mips[0];
    Surface* dst = st.dst;
    st.Prepare(src);
    constexpr int kChunk = 16;
    const int chunks = (dst->h + kChunk - 1) / kChunk;
    std::atomic<int> next{0};
    auto job = [&] {
        Stretch::Rows rows;
        for (int chunk; (chunk = next.fetch_add(1, std::memory_order_relaxed)) < chunks;)
            st.FillRows(src, chunk * kChunk, (chunk + 1) * kChunk, rows);
    };
    if (workers_ > 0 && chunks > 1) {
        if (!pool_) pool_ = std::make_unique<WorkerPool>(workers_);
        pool_->Run(job);
    } else {
        job();
    }
    st.dst = nullptr;
}

void SoftwareRenderer::Submit(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (vertices.size() < 3) return;
    if (frames_.back().target == kNoTexture) ClearScreenIfPending();
    Texture* tex = nullptr;
    if (texture != kNoTexture) {
        auto it = textures_.find(texture);
        if (it == textures_.end()) return;
        tex = &it->second;
        if (tex->target && frames_.back().target == texture) return;  // drawing a target into itself
    }
    ClipBox cb = Clip();
    if (cb.x0 >= cb.x1 || cb.y0 >= cb.y1) return;
    ++stats_.drawCalls;
    stats_.vertices += static_cast<int>(vertices.size());
    bool glow = blend_ == BlendMode::Alpha &&
                std::any_of(vertices.begin(), vertices.end(), [](const Vertex& v) { return OverBright(v.color); });
    // Mips are built now, on this thread: the workers only ever read textures.
    // A render target is redrawn often and mostly shown at its own size: its
    // chain is only rebuilt when a draw would sample a smaller level.
    if (tex && tex->mipsDirty && (!tex->target || NeedsSmallerLevel(vertices, indices, tex->mips[0]))) BuildMips(*tex);
    Surface* dst = &Target();
    for (int pass = 0; pass < (glow ? 2 : 1); ++pass) {
        BlendMode mode = pass == 0 ? blend_ : BlendMode::Additive;
        auto add = [&](const Vertex& a, const Vertex& b, const Vertex& c) {
            tris_.push_back({{a, b, c}, tex, dst, cb, mode, pass == 1});
        };
        if (indices.empty()) {
            for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) add(vertices[i], vertices[i + 1], vertices[i + 2]);
        } else {
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
                add(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);
        }
    }
    if (frames_.back().target != kNoTexture) MarkWhole(textures_.at(frames_.back().target));
}

bool SoftwareRenderer::ReadPixels(std::vector<std::uint8_t>& rgba, TextureSize& size) {
    if (frames_.back().target == kNoTexture) ClearScreenIfPending();
    Flush();
    Surface& s = Target();
    size = {s.w, s.h};
    rgba.resize(s.px.size() * 4);
    std::memcpy(rgba.data(), s.px.data(), rgba.size());
    return true;
}

}  // namespace engine
