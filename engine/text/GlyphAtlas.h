#pragma once
// The glyph atlas every text renderer draws from (one per engine): DejaVu Sans and, for
// text that lines up in columns, DejaVu Sans Mono (each regular, bold,
// oblique, bold oblique) through SDL2_ttf. Glyphs are rasterised on
// demand at the pixel size they are drawn at and packed into a single RGBA
// texture (white with coverage in alpha, tinted when drawn).
//
// Layout never depends on the screen: metrics come from a fixed large size
// and scale linearly, so a label wraps the same way at every resolution and
// on the null backend. Without the font files, a fixed-width stand-in keeps
// layout working (one error is logged) and nothing is rasterised.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"

namespace engine {

class Renderer;

enum class FontFace : std::uint8_t {
    Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3,
    Mono = 4, MonoBold = 5, MonoItalic = 6, MonoBoldItalic = 7,
};
inline constexpr int kFontFaceCount = 8;
inline FontFace FaceFor(bool bold, bool italic, bool mono = false) {
    return static_cast<FontFace>((bold ? 1 : 0) | (italic ? 2 : 0) | (mono ? 4 : 0));
}

// Vertical metrics in em (multiply by the font size in pixels or units).
struct FaceMetrics {
    float ascent = 0.8f;
    float descent = 0.2f;     // positive, below the baseline
    float lineHeight = 1.2f;  // baseline to baseline
};

struct AtlasGlyph {
    Rect source{};        // atlas pixels
    Vec2 offset{};        // top-left of the bitmap from the pen on the baseline, raster pixels, y down
    Vec2 size{};          // raster pixels
    int rasterSize = 0;   // pixel size it was rasterised at
};

class GlyphAtlas {
public:
    static GlyphAtlas& Instance();

    GlyphAtlas();
    // Looks for the font files only in `fontDirs` (tests of the stand-in font).
    explicit GlyphAtlas(std::vector<std::string> fontDirs);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // True when the real font loaded (false: the fixed-width stand-in).
    bool HasFont();
    const FaceMetrics& Metrics(FontFace face);
    // Advance of one code point in em.
    float Advance(char32_t cp, FontFace face);
    // Kerning between two code points in em (usually negative).
    float Kerning(char32_t left, char32_t right, FontFace face);

    // The glyph rasterised at `pixelSize` (bucketed), or null for blanks,
    // missing glyphs and the stand-in font. Pointers stay valid until the
    // atlas is cleared (Generation changes).
    const AtlasGlyph* Glyph(char32_t cp, FontFace face, float pixelSize);
    // The atlas texture on this renderer, with every glyph so far uploaded.
    TextureId Texture(Renderer& renderer);
    int AtlasSize() const { return kSize; }
    // Bumped whenever the atlas is emptied (it filled up); cached quads must be rebuilt.
    int Generation() const { return generation_; }
    std::size_t GlyphCount() const { return glyphs_.size(); }

    // The pixel size a request is rasterised at: whole pixels up to 48, then
    // coarser steps, so auto-sized text does not fill the atlas with near-duplicates.
    static int RasterSize(float pixelSize);

    // Where the font files are looked for; the first existing file wins.
    std::vector<std::string> CandidatePaths(FontFace face) const;

private:
    static constexpr int kSize = 2048;
    static constexpr int kMetricSize = 128;
    static constexpr int kPadding = 2;

    struct Face;
    // A font file opened once per process and kept for its life (see the
    // list in Engine.h); null when it cannot be opened.
    static std::shared_ptr<Face> OpenFace(const std::string& path);
    void EnsureLoaded();
    bool Pack(int w, int h, int& x, int& y);
    void Clear();

    std::vector<std::string> fontDirs_;
    bool loaded_ = false;
    bool hasFont_ = false;
    std::shared_ptr<Face> faces_[kFontFaceCount];
    FaceMetrics fallbackMetrics_;
    std::unordered_map<std::uint64_t, float> advances_;
    std::unordered_map<std::uint64_t, float> kerning_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    std::unordered_map<std::uint64_t, bool> blanks_;  // rasterised to nothing

    struct FreeBytes {
        void operator()(std::uint8_t* p) const;
    };
    static constexpr std::size_t kBytes = static_cast<std::size_t>(kSize) * kSize * 4;
    // kSize * kSize RGBA, made when the first glyph is rasterised or the
    // texture is first made: measuring text (all a headless run does) never
    // pays for the 16 MB page.
    std::unique_ptr<std::uint8_t[], FreeBytes> pixels_;
    std::uint8_t* Pixels();
    int shelfX_ = kPadding, shelfY_ = kPadding, shelfH_ = 0;
    int generation_ = 0;
    // Rows [dirtyTop_, dirtyBottom_) changed since the last upload.
    int dirtyTop_ = kSize, dirtyBottom_ = 0;
    std::uint64_t rendererSerial_ = 0;
    TextureId texture_ = kNoTexture;
};

}  // namespace engine
