/*
 * Measures letters and keeps their bitmaps packed in one square image that is uploaded as a
 * texture. Fonts are opened on first use by EnsureLoaded. Advance, Kerning and Metrics answer in
 * em from a font of fixed size, while Glyph rasterises at the size needed, packs the result and
 * widens the range of dirty rows. Texture uploads those rows, so it has to be called after the
 * Glyph calls whose bitmaps should be visible. When the image is full, Clear empties it and every
 * earlier position becomes stale.
 */
#include "engine/text/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/app/HostServices.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

// Keeps two handles on one font file so that resizing for bitmaps does not disturb the sizes used
// for layout. The destructor checks each handle, which also covers a face of which just one could
// be opened.
struct GlyphAtlas::Face {
    TTF_Font* metric = nullptr;  // at kMetricSize, unhinted: layout
    TTF_Font* raster = nullptr;  // resized as needed: bitmaps
    int rasterSize = 0;
    FaceMetrics metrics;
    ~Face() {
        if (metric) TTF_CloseFont(metric);
        if (raster) TTF_CloseFont(raster);
    }
};

namespace {

// A code point needs at most 21 bits, so it stays below the face at bit 24, and the size starts at
// bit 32. Advance leaves the size at 0, because its widths do not depend on it.
std::uint64_t GlyphKey(char32_t cp, FontFace face, int size = 0) {
    return static_cast<std::uint64_t>(cp) | (static_cast<std::uint64_t>(face) << 24) |
           (static_cast<std::uint64_t>(size) << 32);
}

const char* FileName(FontFace face) {
    switch (face) {
        case FontFace::Bold: return "DejaVuSans-Bold.ttf";
        case FontFace::Italic: return "DejaVuSans-Oblique.ttf";
        case FontFace::BoldItalic: return "DejaVuSans-BoldOblique.ttf";
        case FontFace::Mono: return "DejaVuSansMono.ttf";
        case FontFace::MonoBold: return "DejaVuSansMono-Bold.ttf";
        case FontFace::MonoItalic: return "DejaVuSansMono-Oblique.ttf";
        case FontFace::MonoBoldItalic: return "DejaVuSansMono-BoldOblique.ttf";
        default: return "DejaVuSans.ttf";
    }
}

// These characters get no bitmap and no kerning; their width still comes from Advance.
bool IsBlank(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == U'\n' || cp == 0xA0 || cp == U'\r'; }

}  // namespace

GlyphAtlas& GlyphAtlas::Instance() { return HostServices::Instance().glyphs; }

GlyphAtlas::GlyphAtlas() {
    // Added first, so a directory from the environment wins over the system ones.
    if (const char* dir = std::getenv("BRINDLECOVE_FONT_DIR")) fontDirs_.push_back(dir);
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
                            "/usr/local/share/fonts", "/usr/share/fonts/truetype"})
        fontDirs_.push_back(dir);
}

GlyphAtlas::GlyphAtlas(std::vector<std::string> fontDirs) : fontDirs_(std::move(fontDirs)) {}

GlyphAtlas::~GlyphAtlas() {
    // The renderer may outlive this engine's atlas (a window spans engines).
    Renderer& renderer = Renderer::Instance();
    // A texture id means something just to the renderer that issued it, so the serial must match
    // before it is destroyed.
    if (texture_ != kNoTexture && renderer.Serial() == rendererSerial_) renderer.DestroyTexture(texture_);
    // This gives up the atlas's share; OpenFace's own table still holds one, so the fonts stay
    // open for the next atlas.
    for (auto& f : faces_) f.reset();
    // TTF_Quit is left to process exit: other code may still hold fonts.
}

std::vector<std::string> GlyphAtlas::CandidatePaths(FontFace face) const {
    std::vector<std::string> out;
    for (const auto& dir : fontDirs_) out.push_back(dir + "/" + FileName(face));
    return out;
}

void GlyphAtlas::FreeBytes::operator()(std::uint8_t* p) const { std::free(p); }

std::uint8_t* GlyphAtlas::Pixels() {
    // The memory is allocated on first need and zeroed, which leaves the gaps between glyphs
    // transparent. It comes from calloc, so its deleter has to be free.
    if (!pixels_) pixels_.reset(static_cast<std::uint8_t*>(std::calloc(kBytes, 1)));
    return pixels_.get();
}

// Shares each opened font between atlases through a table keyed by path, with the mutex guarding
// lookup and insertion. A failed open is not stored, so a later call tries the file again.
std::shared_ptr<GlyphAtlas::Face> GlyphAtlas::OpenFace(const std::string& path) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<Face>, std::less<>> open;
    std::lock_guard lock(mutex);
    if (auto it = open.find(path); it != open.end()) return it->second;
    auto f = std::make_shared<Face>();
    f->metric = TTF_OpenFont(path.c_str(), kMetricSize);
    f->raster = TTF_OpenFont(path.c_str(), 32);
    if (!f->metric || !f->raster) return nullptr;
    f->rasterSize = 32;
    TTF_SetFontHinting(f->metric, TTF_HINTING_NONE);
    TTF_SetFontKerning(f->metric, 1);
    TTF_SetFontHinting(f->raster, TTF_HINTING_LIGHT);
    float em = static_cast<float>(kMetricSize);
    f->metrics.ascent = TTF_FontAscent(f->metric) / em;
    // SDL_ttf reports the descent as a negative number; the sign is turned so that metrics hold a
    // positive depth in em.
    f->metrics.descent = -TTF_FontDescent(f->metric) / em;
    f->metrics.lineHeight = TTF_FontLineSkip(f->metric) / em;
    open.emplace(path, f);
    return f;
}

void GlyphAtlas::EnsureLoaded() {
    if (loaded_) return;
    // Set before anything can fail, so missing fonts are searched for and logged once rather than
    // on every measurement.
    loaded_ = true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("[Text] SDL_ttf could not start (") + TTF_GetError() +
                   "); text is measured with a fixed-width stand-in");
        return;
    }
    // The regular face has to be opened first, at index 0, because the other styles fall back to
    // it. Without it the function returns early, hasFont_ stays false and measuring uses fixed
    // widths.
    for (int i = 0; i < kFontFaceCount; ++i) {
        auto face = static_cast<FontFace>(i);
        std::string found;
        for (const auto& path : CandidatePaths(face)) {
            std::error_code ec;
            // The error_code form reports an unreadable path as absent instead of throwing.
            if (std::filesystem::exists(path, ec)) {
                found = path;
                break;
            }
        }
        if (found.empty() && face != FontFace::Regular && faces_[0]) {
            // A missing style falls back to the regular face rather than to boxes.
            for (const auto& path : CandidatePaths(FontFace::Regular))
                if (std::error_code ec; std::filesystem::exists(path, ec)) {
                    found = path;
                    break;
                }
        }
        if (found.empty()) {
            if (face == FontFace::Regular) {
                Log::Error(std::string("[Text] font ") + FileName(face) +
                           " not found (install fonts-dejavu-core or set BRINDLECOVE_FONT_DIR); text is "
                           "measured with a fixed-width stand-in and not drawn");
                return;
            }
            continue;
        }
        std::shared_ptr<Face> f = OpenFace(found);
        if (!f) {
            Log::Error("[Text] cannot open font " + found + ": " + TTF_GetError());
            if (face == FontFace::Regular) return;
            continue;
        }
        faces_[i] = std::move(f);
    }
    for (int i = 1; i < kFontFaceCount; ++i)
        if (!faces_[i] && faces_[0]) {
            // A style that could not be opened uses the regular face.
            faces_[i] = faces_[0];
        }
    hasFont_ = faces_[0] != nullptr;
}

bool GlyphAtlas::HasFont() {
    EnsureLoaded();
    return hasFont_;
}

const FaceMetrics& GlyphAtlas::Metrics(FontFace face) {
    EnsureLoaded();
    auto& f = faces_[static_cast<int>(face)];
    return f ? f->metrics : fallbackMetrics_;
}

// Returns the width in em, so callers multiply by their font size. A tab is four spaces wide, and
// without a font the same ratio holds: 2.4 against 0.6. A failed lookup keeps 0.6 and is cached
// like any other result.
float GlyphAtlas::Advance(char32_t cp, FontFace face) {
    EnsureLoaded();
    if (cp == U'\n' || cp == U'\r') return 0.0f;
    auto& f = faces_[static_cast<int>(face)];
    if (!f) return cp == U'\t' ? 2.4f : 0.6f;
    std::uint64_t key = GlyphKey(cp, face);
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    float em = static_cast<float>(kMetricSize);
    float adv = 0.6f;
    int minx, maxx, miny, maxy, a;
    if (cp == U'\t') {
        if (TTF_GlyphMetrics32(f->metric, U' ', &minx, &maxx, &miny, &maxy, &a) == 0) adv = 4.0f * a / em;
    } else if (TTF_GlyphMetrics32(f->metric, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &a) == 0) {
        adv = a / em;
    }
    advances_.emplace(key, adv);
    return adv;
}

// Returns the adjustment between two neighbours in em, negative when they move closer. It is
// measured at the fixed layout size, so line widths do not shift with the bitmap size.
float GlyphAtlas::Kerning(char32_t left, char32_t right, FontFace face) {
    EnsureLoaded();
    auto& f = faces_[static_cast<int>(face)];
    if (!f || IsBlank(left) || IsBlank(right)) return 0.0f;
    std::uint64_t key = (static_cast<std::uint64_t>(left) << 34) ^ (static_cast<std::uint64_t>(right) << 2) ^
                        static_cast<std::uint64_t>(face);
    if (auto it = kerning_.find(key); it != kerning_.end()) return it->second;
    int k = TTF_GetFontKerningSizeGlyphs32(f->metric, static_cast<Uint32>(left), static_cast<Uint32>(right));
    float v = k / static_cast<float>(kMetricSize);
    kerning_.emplace(key, v);
    return v;
}

// Rounds to fewer distinct sizes as text grows, which limits how many bitmaps a zooming label
// creates. Up to 48 each pixel size counts, with a minimum of 4; up to 96 the step is 4, so 50
// becomes 52; beyond that it is 8, so 100 becomes 104, capped at 256.
int GlyphAtlas::RasterSize(float pixelSize) {
    int s = static_cast<int>(std::lround(pixelSize));
    if (s <= 48) return std::max(4, s);
    if (s <= 96) return (s + 2) / 4 * 4;
    return std::min(256, (s + 4) / 8 * 8);
}

// Places boxes left to right on a shelf and opens a new shelf below the tallest box when the row
// is full. It returns false when no height is left, or when the box would not fit even in an empty
// atlas.
bool GlyphAtlas::Pack(int w, int h, int& x, int& y) {
    if (w + 2 * kPadding > kSize || h + 2 * kPadding > kSize) return false;
    if (shelfX_ + w + kPadding > kSize) {
        shelfY_ += shelfH_ + kPadding;
        shelfX_ = kPadding;
        shelfH_ = 0;
    }
    if (shelfY_ + h + kPadding > kSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPadding;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

void GlyphAtlas::Clear() {
    glyphs_.clear();
    blanks_.clear();
    if (pixels_) std::memset(pixels_.get(), 0, kBytes);
    shelfX_ = shelfY_ = kPadding;
    shelfH_ = 0;
    // Source rectangles handed out earlier now point at erased pixels; a changed generation number
    // is the sign of that.
    ++generation_;
    // Marks all rows dirty so that the erased pixels reach the texture too.
    dirtyTop_ = 0;
    dirtyBottom_ = kSize;
}

// Returns null when there is nothing to draw. The pointer refers to an entry in glyphs_, so it
// ends with the next Clear, which a later call for another glyph can trigger.
const AtlasGlyph* GlyphAtlas::Glyph(char32_t cp, FontFace face, float pixelSize) {
    EnsureLoaded();
    if (!hasFont_ || IsBlank(cp)) return nullptr;
    auto& f = faces_[static_cast<int>(face)];
    if (!f) return nullptr;
    int size = RasterSize(pixelSize);
    std::uint64_t key = GlyphKey(cp, face, size);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    // Failed and empty glyphs are remembered here, so they are not rasterised again each time they
    // are asked for.
    if (blanks_.count(key)) return nullptr;

    // The current size is stored with the shared face, not in the atlas, so another atlas that
    // resized the font is noticed.
    if (f->rasterSize != size) {
        TTF_SetFontSize(f->raster, size);
        f->rasterSize = size;
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (TTF_GlyphMetrics32(f->raster, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv) != 0) {
        blanks_.emplace(key, true);
        return nullptr;
    }
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(f->raster, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        blanks_.emplace(key, true);
        return nullptr;
    }
    SDL_Surface* argb = surface;
    // alphaAt takes the top eight bits of each 32-bit pixel, which is alpha in this format.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!argb) {
            blanks_.emplace(key, true);
            return nullptr;
        }
    }
    SDL_LockSurface(argb);
    auto alphaAt = [&](int x, int y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * argb->pitch);
        return static_cast<std::uint8_t>(row[x] >> 24);
    };
    // The bounds start inside out, so the first visible pixel sets all four; x1 still at -1 means
    // none was found. Ink in columns 3 to 9 gives a width of 7.
    int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    const AtlasGlyph* result = nullptr;
    if (x1 < 0) {
        blanks_.emplace(key, true);
    } else {
        int w = x1 - x0 + 1, h = y1 - y0 + 1;
        int ax = 0, ay = 0;
        if (!Pack(w, h, ax, ay)) {
            // Full: start over; glyphs still needed are rasterised again as they are drawn.
            Log::Warning("[Text] glyph atlas full; clearing it");
            Clear();
            Pack(w, h, ax, ay);
        }
        std::uint8_t* pixels = Pixels();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = &pixels[(static_cast<std::size_t>(ay + y) * kSize + (ax + x)) * 4];
                // Colour is white throughout and the coverage sits in the fourth byte.
                p[0] = p[1] = p[2] = 255;
                p[3] = alphaAt(x0 + x, y0 + y);
            }
        dirtyTop_ = std::min(dirtyTop_, ay);
        dirtyBottom_ = std::max(dirtyBottom_, ay + h);
        AtlasGlyph g;
        g.source = {static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(w), static_cast<float>(h)};
        // The offset runs from the pen on the baseline to the trimmed bitmap's corner. With an
        // ascent of 30 and ink starting at row 8, y is -22, above the baseline. A negative minx
        // moves the bitmap left of the pen.
        g.offset = {static_cast<float>(x0 + std::min(0, minx)), static_cast<float>(y0 - TTF_FontAscent(f->raster))};
        g.size = {static_cast<float>(w), static_cast<float>(h)};
        // Offset and size are in pixels of this rounded size, so drawing at the requested one
        // needs the ratio of the two.
        g.rasterSize = size;
        result = &glyphs_.emplace(key, g).first->second;
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return result;
}

TextureId GlyphAtlas::Texture(Renderer& renderer) {
    EnsureLoaded();
    if (!hasFont_) return kNoTexture;
    // A new renderer or a lost texture needs the whole image uploaded again, whatever the dirty
    // range says.
    bool fresh = renderer.Serial() != rendererSerial_ || !renderer.HasTexture(texture_);
    if (fresh) {
        rendererSerial_ = renderer.Serial();
        texture_ = renderer.CreateTexture(kSize, kSize, Pixels(), TextureOptions{TextureFilter::Linear});
        // Top at kSize and bottom at 0 mean an empty range, which the min and max in Glyph replace
        // with the next bitmap's rows.
        dirtyTop_ = kSize;
        dirtyBottom_ = 0;
        return texture_;
    }
    if (dirtyBottom_ > dirtyTop_) {
        // Whole rows are sent because they lie one after another in memory, so the upload can
        // start at the first dirty row.
        renderer.UpdateTextureRegion(texture_, 0, dirtyTop_, kSize, dirtyBottom_ - dirtyTop_,
                                     Pixels() + static_cast<std::size_t>(dirtyTop_) * kSize * 4);
        dirtyTop_ = kSize;
        dirtyBottom_ = 0;
    }
    return texture_;
}

}  // namespace engine
