#include "engine/render/SoftwareRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include <stb_image_write.h>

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

inline std::uint32_t ToByte(float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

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

SoftwareRenderer::~SoftwareRenderer() = default;

SoftwareRenderer::SoftwareRenderer(TextureSize size) : workers_(WorkerCount()) {
    screen_.w = std::max(1, size.width);
    screen_.h = std::max(1, size.height);
    screen_.px.assign(static_cast<std::size_t>(screen_.w) * screen_.h, Pack(0, 0, 0, 255));
    frames_.push_back({kNoTexture, {}});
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
    frames_.clear();
    frames_.push_back({kNoTexture, {}});
    blend_ = BlendMode::Alpha;
    Clear(clear);
}

void SoftwareRenderer::Clear(Color c) {
    Flush();
    Surface& s = Target();
    std::fill(s.px.begin(), s.px.end(), Pack(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)));
    TextureId t = frames_.back().target;
    if (t != kNoTexture) textures_.at(t).mipsDirty = true;
}

void SoftwareRenderer::BuildMips(Texture& t) {
    t.mips.resize(1);
    // Box-filtered halves down to a few pixels: drawing art at a fraction of
    // its painted size then samples a level close to the screen's scale.
    while (t.mips.back().w > 4 && t.mips.back().h > 4) {
        const Surface& src = t.mips.back();
        Surface dst;
        dst.w = std::max(1, src.w / 2);
        dst.h = std::max(1, src.h / 2);
        dst.px.resize(static_cast<std::size_t>(dst.w) * dst.h);
        for (int y = 0; y < dst.h; ++y)
            for (int x = 0; x < dst.w; ++x) {
                int sx = std::min(x * 2, src.w - 1), sy = std::min(y * 2, src.h - 1);
                int sx1 = std::min(sx + 1, src.w - 1), sy1 = std::min(sy + 1, src.h - 1);
                std::uint32_t q[4] = {src.px[sy * src.w + sx], src.px[sy * src.w + sx1], src.px[sy1 * src.w + sx],
                                      src.px[sy1 * src.w + sx1]};
                // Average colour weighted by alpha, so transparent texels do not darken edges.
                std::uint32_t r = 0, g = 0, b = 0, a = 0;
                for (std::uint32_t p : q) {
                    std::uint32_t pa = p >> 24;
                    r += (p & 0xFF) * pa;
                    g += ((p >> 8) & 0xFF) * pa;
                    b += ((p >> 16) & 0xFF) * pa;
                    a += pa;
                }
                dst.px[y * dst.w + x] = a ? Pack(r / a, g / a, b / a, (a + 2) / 4) : 0;
            }
        t.mips.push_back(std::move(dst));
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
    t.mipsDirty = true;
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
    for (std::uint32_t& p : src.px) {
        std::uint32_t l = variant == TextureVariant::Grey
                              ? ((p & 0xFF) * 77 + ((p >> 8) & 0xFF) * 150 + ((p >> 16) & 0xFF) * 29) >> 8
                              : 255;
        p = Pack(l, l, l, p >> 24);
    }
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
    // The target may be drawn from next, by any band: finish it first.
    Flush();
    if (frames_.size() > 1) frames_.pop_back();
}

void SoftwareRenderer::PushClip(Rect rect) {
    Rect cur = CurrentClip();
    float x0 = std::max(cur.x, rect.x), y0 = std::max(cur.y, rect.y);
    float x1 = std::min(cur.x + cur.w, rect.x + rect.w), y1 = std::min(cur.y + cur.h, rect.y + rect.h);
    frames_.back().clips.push_back({x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});
}

void SoftwareRenderer::PopClip() {
    if (!frames_.back().clips.empty()) frames_.back().clips.pop_back();
}

Rect SoftwareRenderer::CurrentClip() const {
    if (!frames_.back().clips.empty()) return frames_.back().clips.back();
    TextureSize s = TargetSize();
    return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

SoftwareRenderer::ClipBox SoftwareRenderer::Clip() const {
    Rect c = CurrentClip();
    TextureSize s = TargetSize();
    return {std::clamp(static_cast<int>(std::floor(c.x + 0.5f)), 0, s.width),
            std::clamp(static_cast<int>(std::floor(c.y + 0.5f)), 0, s.height),
            std::clamp(static_cast<int>(std::floor(c.x + c.w + 0.5f)), 0, s.width),
            std::clamp(static_cast<int>(std::floor(c.y + c.h + 0.5f)), 0, s.height)};
}

void SoftwareRenderer::Raster(const Tri& tri, int bandY0, int bandY1) {
    const Vertex &A = tri.v[0], &B = tri.v[1], &C = tri.v[2];
    Texture* tex = tri.tex;
    const BlendMode mode = tri.mode;
    const bool glow = tri.glow;
    const Vertex* v[3] = {&A, &B, &C};
    float area = (B.position.x - A.position.x) * (C.position.y - A.position.y) -
                 (B.position.y - A.position.y) * (C.position.x - A.position.x);
    if (std::abs(area) < 1e-6f) return;
    if (area < 0) {
        std::swap(v[1], v[2]);
        area = -area;
    }
    ClipBox cb = tri.clip;
    cb.y0 = std::max(cb.y0, bandY0);
    cb.y1 = std::min(cb.y1, bandY1);
    float minX = std::min({v[0]->position.x, v[1]->position.x, v[2]->position.x});
    float maxX = std::max({v[0]->position.x, v[1]->position.x, v[2]->position.x});
    float minY = std::min({v[0]->position.y, v[1]->position.y, v[2]->position.y});
    float maxY = std::max({v[0]->position.y, v[1]->position.y, v[2]->position.y});
    int y0 = std::max(cb.y0, static_cast<int>(std::floor(minY))), y1 = std::min(cb.y1, static_cast<int>(std::ceil(maxY)) + 1);
    int bx0 = std::max(cb.x0, static_cast<int>(std::floor(minX))), bx1 = std::min(cb.x1, static_cast<int>(std::ceil(maxX)) + 1);
    if (y0 >= y1 || bx0 >= bx1) return;

    // Edge i is opposite vertex i; E_i(p) = a*x + b*y + c is positive inside
    // and, divided by the area, is vertex i's barycentric weight.
    float ea[3], eb[3], ec[3];
    bool inclusive[3];
    for (int i = 0; i < 3; ++i) {
        const Vec2 p = v[(i + 1) % 3]->position, q = v[(i + 2) % 3]->position;
        float dx = q.x - p.x, dy = q.y - p.y;
        ea[i] = -dy;
        eb[i] = dx;
        ec[i] = dy * p.x - dx * p.y;
        // Top-left rule: of two triangles sharing an edge, exactly one owns its pixels.
        inclusive[i] = ea[i] > 0 || (ea[i] == 0 && eb[i] > 0);
    }
    float inv = 1.0f / area;
    auto grad = [&](float f0, float f1, float f2, float& dfdx, float& dfdy) {
        dfdx = (f0 * ea[0] + f1 * ea[1] + f2 * ea[2]) * inv;
        dfdy = (f0 * eb[0] + f1 * eb[1] + f2 * eb[2]) * inv;
    };
    auto at = [&](float f0, float f1, float f2, float x, float y) {
        return (f0 * (ea[0] * x + eb[0] * y + ec[0]) + f1 * (ea[1] * x + eb[1] * y + ec[1]) +
                f2 * (ea[2] * x + eb[2] * y + ec[2])) *
               inv;
    };

    auto colorOf = [&](const Vertex* p) {
        Color c = p->color;
        if (glow) c = {std::max(c.r - 1.0f, 0.0f), std::max(c.g - 1.0f, 0.0f), std::max(c.b - 1.0f, 0.0f), c.a};
        return Color{std::clamp(c.r, 0.0f, 1.0f) * 255.0f, std::clamp(c.g, 0.0f, 1.0f) * 255.0f,
                     std::clamp(c.b, 0.0f, 1.0f) * 255.0f, std::clamp(c.a, 0.0f, 1.0f) * 255.0f};
    };
    Color c0 = colorOf(v[0]), c1 = colorOf(v[1]), c2 = colorOf(v[2]);
    bool uniform = c0 == c1 && c1 == c2;
    float drdx = 0, drdy = 0, dgdx = 0, dgdy = 0, dbdx = 0, dbdy = 0, dadx = 0, dady = 0;
    if (!uniform) {
        grad(c0.r, c1.r, c2.r, drdx, drdy);
        grad(c0.g, c1.g, c2.g, dgdx, dgdy);
        grad(c0.b, c1.b, c2.b, dbdx, dbdy);
        grad(c0.a, c1.a, c2.a, dadx, dady);
    }
    std::uint32_t ur = static_cast<std::uint32_t>(c0.r + 0.5f), ug = static_cast<std::uint32_t>(c0.g + 0.5f),
                  ub = static_cast<std::uint32_t>(c0.b + 0.5f), ua = static_cast<std::uint32_t>(c0.a + 0.5f);
    if (uniform && ua == 0) return;

    // Texture coordinates in texels of the mip level that suits the scale.
    const Surface* level = nullptr;
    bool bilinear = false;
    float dudx = 0, dudy = 0, dvdx = 0, dvdy = 0, u0 = 0, u1 = 0, u2 = 0, w0 = 0, w1 = 0, w2 = 0;
    if (tex) {
        const Surface& base = tex->mips[0];
        u0 = v[0]->uv.x * base.w, u1 = v[1]->uv.x * base.w, u2 = v[2]->uv.x * base.w;
        w0 = v[0]->uv.y * base.h, w1 = v[1]->uv.y * base.h, w2 = v[2]->uv.y * base.h;
        grad(u0, u1, u2, dudx, dudy);
        grad(w0, w1, w2, dvdx, dvdy);
        float tpp = std::sqrt(std::max(dudx * dudx + dvdx * dvdx, dudy * dudy + dvdy * dvdy));
        int li = tpp > 1.0f ? static_cast<int>(std::lround(std::log2(tpp))) : 0;
        li = std::clamp(li, 0, static_cast<int>(tex->mips.size()) - 1);
        level = &tex->mips[li];
        float k = 1.0f / static_cast<float>(1 << li);
        u0 *= k, u1 *= k, u2 *= k, w0 *= k, w1 *= k, w2 *= k;
        dudx *= k, dudy *= k, dvdx *= k, dvdy *= k;
        bilinear = tex->filter == TextureFilter::Linear && li == 0 && tpp < 0.95f;
    }

    Surface& dst = *tri.dst;
    SpanFn span = PickSpan(mode, level != nullptr, bilinear, uniform);
    SpanState st{};
    st.ur = ur, st.ug = ug, st.ub = ub, st.ua = ua;
    st.drdx = drdx, st.dgdx = dgdx, st.dbdx = dbdx, st.dadx = dadx;
    st.dudx = dudx, st.dvdx = dvdx;
    if (level) {
        st.texels = level->px.data();
        st.tw = level->w;
        st.th = level->h;
    }
    (void)drdy, (void)dgdy, (void)dbdy, (void)dady, (void)dudy, (void)dvdy;
    for (int y = y0; y < y1; ++y) {
        float py = y + 0.5f;
        int xa = bx0, xb = bx1 - 1;
        bool empty = false;
        for (int i = 0; i < 3 && !empty; ++i) {
            float k = eb[i] * py + ec[i];
            if (ea[i] > 0) {
                float t = -k / ea[i] - 0.5f;
                int xmin = inclusive[i] ? static_cast<int>(std::ceil(t)) : static_cast<int>(std::floor(t)) + 1;
                xa = std::max(xa, xmin);
            } else if (ea[i] < 0) {
                float t = -k / ea[i] - 0.5f;
                int xmax = inclusive[i] ? static_cast<int>(std::floor(t)) : static_cast<int>(std::ceil(t)) - 1;
                xb = std::min(xb, xmax);
            } else if (!(k > 0 || (k == 0 && inclusive[i]))) {
                empty = true;
            }
        }
        if (empty || xa > xb) continue;
        float px = xa + 0.5f;
        if (!uniform) {
            st.r = at(c0.r, c1.r, c2.r, px, py);
            st.g = at(c0.g, c1.g, c2.g, px, py);
            st.b = at(c0.b, c1.b, c2.b, px, py);
            st.a = at(c0.a, c1.a, c2.a, px, py);
        }
        if (level) {
            st.u = at(u0, u1, u2, px, py);
            st.v = at(w0, w1, w2, px, py);
        }
        span(&dst.px[static_cast<std::size_t>(y) * dst.w], xa, xb, st);
    }
}

// A few persistent workers that split each flush into horizontal bands of the
// target. Every pixel belongs to one band and sees the triangles in the order
// they were drawn, so the image is the same for any number of workers.
class SoftwareRenderer::BandPool {
public:
    explicit BandPool(int workers) {
        for (int i = 0; i < workers; ++i) threads_.emplace_back([this, i] { Work(i + 1); });
    }
    ~BandPool() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }
    int Bands() const { return static_cast<int>(threads_.size()) + 1; }
    // Runs job(band) for every band, band 0 on the calling thread; returns when all are done.
    void Run(const std::function<void(int)>& job) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            job_ = &job;
            pending_ = static_cast<int>(threads_.size());
            ++generation_;
        }
        wake_.notify_all();
        job(0);
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return pending_ == 0; });
        job_ = nullptr;
    }

private:
    void Work(int band) {
        std::uint64_t seen = 0;
        while (true) {
            const std::function<void(int)>* job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
                if (stop_) return;
                seen = generation_;
                job = job_;
            }
            (*job)(band);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                --pending_;
            }
            done_.notify_one();
        }
    }

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* job_ = nullptr;
    std::uint64_t generation_ = 0;
    int pending_ = 0;
    bool stop_ = false;
};

namespace {
int WorkerCount() {
    if (const char* env = std::getenv("BRINDLECOVE_RENDER_THREADS")) {
        int n = std::atoi(env);
        if (n >= 1) return std::min(n, 16) - 1;
    }
    unsigned hw = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(hw, 1u, 8u)) - 1;
}
}  // namespace

void SoftwareRenderer::Flush() {
    if (tris_.empty()) return;
    // Small batches are not worth waking anyone for.
    if (tris_.size() < 64 || workers_ == 0) {
        for (const Tri& t : tris_) Raster(t, 0, t.dst->h);
        tris_.clear();
        return;
    }
    if (!pool_) pool_ = std::make_unique<BandPool>(workers_);
    int bands = pool_->Bands();
    std::function<void(int)> job = [&](int band) {
        for (const Tri& t : tris_) {
            int h = t.dst->h;
            Raster(t, h * band / bands, h * (band + 1) / bands);
        }
    };
    pool_->Run(job);
    tris_.clear();
}

void SoftwareRenderer::Submit(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (vertices.size() < 3) return;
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
    // Mips are built now, on this thread: the bands only ever read textures.
    if (tex && tex->mipsDirty) BuildMips(*tex);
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
    if (frames_.back().target != kNoTexture) textures_.at(frames_.back().target).mipsDirty = true;
}

void SoftwareRenderer::SubmitShapes(TextureId texture) {
    Submit(texture, shapes_.vertices, shapes_.indices);
    shapes_.Clear();
}

void SoftwareRenderer::FillRect(Rect rect, Color color) {
    shapes_.Rect(rect, color, color);
    SubmitShapes();
}

void SoftwareRenderer::FillRectGradient(Rect rect, Color top, Color bottom) {
    shapes_.Rect(rect, top, bottom);
    SubmitShapes();
}

void SoftwareRenderer::DrawRect(Rect r, Color color, float t) {
    shapes_.Rect({r.x, r.y, r.w, t}, color, color);
    shapes_.Rect({r.x, r.y + r.h - t, r.w, t}, color, color);
    shapes_.Rect({r.x, r.y + t, t, r.h - 2 * t}, color, color);
    shapes_.Rect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, color, color);
    SubmitShapes();
}

void SoftwareRenderer::FillRoundedRect(Rect rect, float radius, Color color) {
    if (radius < 0.5f) return FillRect(rect, color);
    ShapeBuilder::RoundedRectContour(rect, radius, contour_);
    shapes_.FillConvex(contour_, color);
    SubmitShapes();
}

void SoftwareRenderer::DrawRoundedRect(Rect rect, float radius, Color color, float thickness) {
    ShapeBuilder::RoundedRectContour(rect, radius, contour_);
    shapes_.StrokeClosed(contour_, thickness, color);
    SubmitShapes();
}

void SoftwareRenderer::DrawShadow(Rect rect, float radius, float blur, Color color) {
    ShapeBuilder::RoundedRectContour(rect, radius, contour_);
    shapes_.Glow(contour_, blur, color);
    SubmitShapes();
}

void SoftwareRenderer::FillCircle(Vec2 center, float radius, Color color) { FillEllipse(center, {radius, radius}, color); }

void SoftwareRenderer::DrawCircle(Vec2 center, float radius, Color color, float thickness) {
    ShapeBuilder::EllipseContour(center, {radius, radius}, contour_);
    shapes_.StrokeClosed(contour_, thickness, color);
    SubmitShapes();
}

void SoftwareRenderer::FillEllipse(Vec2 center, Vec2 radii, Color color) {
    ShapeBuilder::EllipseContour(center, radii, contour_);
    shapes_.FillConvex(contour_, color);
    SubmitShapes();
}

void SoftwareRenderer::DrawLine(Vec2 a, Vec2 b, Color color, float thickness) {
    Vec2 pts[2] = {a, b};
    shapes_.StrokeOpen(pts, thickness, color);
    SubmitShapes();
}

void SoftwareRenderer::DrawPolyline(std::span<const Vec2> points, Color color, float thickness, bool closed) {
    if (closed)
        shapes_.StrokeClosed(points, thickness, color);
    else
        shapes_.StrokeOpen(points, thickness, color);
    SubmitShapes();
}

void SoftwareRenderer::FillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
    Vec2 pts[3] = {a, b, c};
    shapes_.FillConvex(pts, color);
    SubmitShapes();
}

void SoftwareRenderer::DrawGeometry(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    Submit(texture, vertices, indices);
}

void SoftwareRenderer::DrawTexture(const TextureDraw& draw) {
    shapes_.TexturedQuad(draw, GetTextureSize(draw.texture));
    SubmitShapes(draw.texture);
}

void SoftwareRenderer::DrawTexture(TextureId texture, Rect dest, Color tint, Rect source) {
    TextureDraw d;
    d.texture = texture;
    d.source = source;
    d.position = {dest.x, dest.y};
    d.size = {dest.w, dest.h};
    d.pivot = {0, 0};
    d.tint = tint;
    DrawTexture(d);
}

void SoftwareRenderer::DrawNineSlice(TextureId texture, Rect source, NineSliceBorders borders, Rect dest, Color tint,
                                     float borderScale) {
    shapes_.NineSlice(source, borders, dest, GetTextureSize(texture), tint, borderScale);
    SubmitShapes(texture);
}

bool SoftwareRenderer::ReadPixels(std::vector<std::uint8_t>& rgba, TextureSize& size) {
    Flush();
    Surface& s = Target();
    size = {s.w, s.h};
    rgba.resize(s.px.size() * 4);
    std::memcpy(rgba.data(), s.px.data(), rgba.size());
    return true;
}

bool SoftwareRenderer::SaveScreenshot(const std::string& path) {
    std::vector<std::uint8_t> rgba;
    TextureSize size;
    ReadPixels(rgba, size);
    if (frames_.back().target == kNoTexture)
        for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    if (!stbi_write_png(path.c_str(), size.width, size.height, 4, rgba.data(), size.width * 4)) {
        Log::Error("[Render] cannot write the screenshot " + path);
        return false;
    }
    Log::Info("[Render] screenshot written to " + path);
    return true;
}

}  // namespace engine
