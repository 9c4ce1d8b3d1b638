/*
 * Paints the game's fish, water tiles, bobber, critters and icons from distance functions and
 * hands them out as sprites. A request by art name reaches a painter that Install has registered,
 * which turns the rest of the name into an ArtRecipe; typed functions such as Fish and Icon build
 * the same recipes directly and go through Installed first. A recipe carries a key, a size and a
 * closure that calls the matching Render function. Distances are negative inside a shape, min
 * joins, max intersects, and y grows downwards. The authored fish designs are kept inside
 * FishPainter.
 */
#include "presentation/GameArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/app/Random.h"
#include "engine/content/RecordReader.h"
#include "engine/log/Log.h"
#include "engine/render/ProceduralArt.h"
#include "engine/text/Format.h"
#include "presentation/CritterArt.h"
#include "presentation/AmbientArt.h"
#include "presentation/KrakenArt.h"
#include "presentation/RarityPalette.h"

using namespace engine;

namespace {

constexpr float kPi = 3.14159265358979f;

// 32-bit FNV-1a. It depends on nothing but the bytes, unlike std::hash, whose result may differ
// between libraries, so a species keeps its look. The loop reads unsigned char so that bytes above
// 127 are not sign-extended.
std::uint32_t Hash(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Normalises a species name so that spellings meet in one key: "Red-Fin Tuna" becomes
// "red_fin_tuna". Letters outside ASCII pass through unchanged.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == ' ' || c == '-') c = '_';
    }
    return out;
}

// An absent field quietly gives the default. A text of the wrong length or without the leading '#'
// also gives the default, but logs the file, record and field.
Color ParseColor(RecordReader& r, std::string_view field, Color def) {
    if (!r.Has(field)) return def;
    std::string text = r.String(field, "");
    if (text.size() == 7 && text[0] == '#') {
        unsigned v = 0;
        if (std::sscanf(text.c_str() + 1, "%6x", &v) == 1) return Color::FromHex(v);
    }
    Log::Error("[Content] " + r.File() + ": " + r.Context() + ": field '" + std::string(field) +
               "' must be a colour \"#RRGGBB\"");
    return def;
}
}  // namespace

// ---------------------------------------------------------------- parameters

FishArt FishArt::FromName(std::string_view species, FishRarity rarity) {
    // The normalised name seeds the generator, so equal names give equal fish. The order of the
    // draws below is part of the result: inserting or moving one shifts the values after it and
    // changes the look of existing species.
    RandomSource rng(Hash(Lower(species)));
    FishArt a;
    a.length = rng.Range(0.72f, 0.82f);
    a.height = rng.Range(0.30f, 0.56f);
    a.hump = rng.Range(0.04f, 0.30f);
    a.snout = rng.Range(0.15f, 0.9f);
    a.tailSize = rng.Range(0.22f, 0.38f);
    a.tailFork = rng.Range(0.05f, 0.95f);
    a.dorsal = rng.Range(0.2f, 0.95f);
    a.eyeSize = rng.Range(0.3f, 0.8f);
    int p = rng.Range(0, 6);
    // 0 and 1 give no pattern, 2 stripes, 3 and 4 spots, and anything higher bands, so plain and
    // spotted fish come up more often.
    a.pattern = p < 2 ? FishPattern::None : p < 3 ? FishPattern::Stripes : p < 5 ? FishPattern::Spots : FishPattern::Bands;
    // Fishy hues: greens, teals, blues, olive and the odd warm one.
    const float hues[] = {200, 185, 165, 140, 95, 45, 25, 210, 175, 10};
    float hue = hues[rng.Range(0, 10)] + rng.Range(-12.0f, 12.0f);
    float sat = rng.Range(0.35f, 0.62f), val = rng.Range(0.58f, 0.82f);
    // The four colours derive from one hue so that they go together. With hue 200, saturation 0.5
    // and value 0.7 the belly is a pale Hsv(225, 0.14, 0.96), the fin Hsv(212, 0.375, 0.784), and
    // the pattern Hsv(192, 0.6, 0.7) darkened by 0.32.
    a.back = Hsv(hue, sat, val);
    a.belly = Hsv(hue + 25.0f, sat * 0.28f, 0.96f);
    a.fin = Hsv(hue + 12.0f, sat * 0.75f, std::min(1.0f, val * 1.12f));
    a.patternColor = Darken(Hsv(hue - 8.0f, std::min(1.0f, sat * 1.2f), val), 0.32f);
    a.rarity = rarity;
    // Setting the lowest bit makes the seed odd and so never zero.
    a.seed = Hash(Lower(species)) | 1u;
    return a;
}

// The passed design supplies the value of each absent field, so a record may override just a part
// of it. Rarity and seed are not read and stay as they came in. The clamps hold the numbers to
// what RenderFish can draw: tailSize, for one, stays above zero because the tail length is a
// divisor there.
FishArt FishArt::Read(const nlohmann::json& record, FishArt a, const std::string& file, const std::string& context) {
    RecordReader r(record, file, context);
    a.length = std::clamp(r.Float("length", a.length), 0.4f, 0.95f);
    a.height = std::clamp(r.Float("height", a.height), 0.15f, 0.9f);
    a.hump = std::clamp(r.Float("hump", a.hump), 0.0f, 0.6f);
    a.snout = Clamp01(r.Float("snout", a.snout));
    a.tailSize = std::clamp(r.Float("tailSize", a.tailSize), 0.05f, 0.6f);
    a.tailFork = Clamp01(r.Float("tailFork", a.tailFork));
    a.dorsal = Clamp01(r.Float("dorsal", a.dorsal));
    a.eyeSize = Clamp01(r.Float("eyeSize", a.eyeSize));
    a.pattern = r.Enum("pattern",
                       {{"None", FishPattern::None},
                        {"Stripes", FishPattern::Stripes},
                        {"Spots", FishPattern::Spots},
                        {"Bands", FishPattern::Bands}},
                       a.pattern);
    a.back = ParseColor(r, "back", a.back);
    a.belly = ParseColor(r, "belly", a.belly);
    a.fin = ParseColor(r, "fin", a.fin);
    a.patternColor = ParseColor(r, "patternColor", a.patternColor);
    return a;
}

// The key stands for the whole picture, so a new field that alters the drawing must be added here,
// or two different fish would share one key. Numbers are rounded to three decimals, so smaller
// differences do not count. The invariant culture keeps the decimal sign a point, apart from the
// commas between fields.
std::string FishArt::Key() const {
    return Format(Culture::Invariant(), "fish:{0:F3},{1:F3},{2:F3},{3:F3},{4:F3},{5:F3},{6:F3},{7:F3},{8},{9},{10},{11},{12},{13},{14}", length,
                  height, hump, snout, tailSize, tailFork, dorsal, eyeSize, static_cast<int>(pattern), ColorHex(back),
                  ColorHex(belly), ColorHex(fin), ColorHex(patternColor), static_cast<int>(rarity), seed);
}

// Holds the tile's look without the frame number; WaterRecipe appends that.
std::string WaterArt::Key() const {
    return Format(Culture::Invariant(), "water:{0},{1},{2},{3:F3},{4}", ColorHex(deep), ColorHex(shallow), ColorHex(crest), edge, seed);
}

// ---------------------------------------------------------------- fish

PixelImage GameArt::RenderFish(const FishArt& in) {
    const int W = kFishWidth, H = kFishHeight;
    ArtCanvas cv(W, H);
    FishArt a = in;

    // Rarer fish take on their tier's colour; the species still shows through.
    const float tierMix[] = {0.0f, 0.22f, 0.32f, 0.42f, 0.5f};
    Color tier = RarityPalette::Accent(a.rarity);
    // The table is indexed by the rarity's value, so a new tier needs an entry here. Fins take 1.3
    // times the share and the belly half of it: for m = 0.5 that is 0.65 and 0.25.
    float m = tierMix[static_cast<int>(a.rarity)];
    a.back = Mix(a.back, tier, m);
    a.fin = Mix(a.fin, Lighten(tier, 0.15f), m * 1.3f);
    a.patternColor = Mix(a.patternColor, Darken(tier, 0.35f), m);
    a.belly = Mix(a.belly, Lighten(tier, 0.7f), m * 0.5f);
    // Computed after the tint, so that the outline follows the tier's colour as well.
    Color outline = Darken(Mix(a.back, a.patternColor, 0.4f), 0.58f);
    const float ow = 3.0f;

    // Solved so that the body plus 0.85 of the tail covers W * length. With length 0.8 and
    // tailSize 0.3 the body is 0.8 / 1.255 = 0.637 W and the tail 0.191 W, and 0.637 + 0.85 *
    // 0.191 gives 0.8 again.
    float Lb = W * a.length / (1.0f + a.tailSize * 0.85f);
    float T = Lb * a.tailSize;
    // Splits the free width evenly on both sides. The fish faces right: xs is where the tail joins
    // the body, xe is the nose.
    float xTip = (W - (Lb + T * 0.85f)) * 0.5f;
    float xs = xTip + T * 0.85f, xe = xs + Lb;
    float cy = H * 0.54f;
    // The cap at 30% of the canvas height leaves room for the fins of a tall species.
    float hb = std::min(Lb * a.height * 0.5f, H * 0.30f);
    float snoutExp = 0.42f + 0.55f * a.snout;

    // Half thickness along the body, from u = 0 at the tail to 1 at the nose. The exponent 1.27
    // moves the thickest point from the middle to u = 0.58, and a smaller snoutExp gives blunter
    // ends. The added term leaves 0.24 at the tail for its stem and nothing at the nose. max
    // guards pow against the tiny negative sine that rounding can give at u = 1.
    auto G = [&](float u) {
        float s = std::pow(std::max(0.0f, std::sin(kPi * std::pow(Clamp01(u), 1.27f))), snoutExp);
        return s + 0.24f * (1 - u) * (1 - u) * (1 - s);
    };
    auto X = [&](float u) { return xs + Lb * u; };
    // The hump raises the back and flattens the belly by half as much: 0.3 gives 1.3 hb above the
    // middle line and 0.85 hb below it.
    auto Top = [&](float u) { return cy - hb * (1 + a.hump) * G(u); };
    auto Bottom = [&](float u) { return cy + hb * (1 - a.hump * 0.5f) * G(u); };

    std::vector<Vec2> body;
    const int N = 32;
    for (int i = 0; i <= N; ++i) {
        float u = float(i) / N;
        body.push_back({X(u), Top(u)});
    }
    // Returns along the belly from nose to tail. The nose is left out because back and belly meet
    // there, G(1) being 0, and it would be a duplicate point.
    for (int i = N - 1; i >= 1; --i) {
        float u = float(i) / N;
        body.push_back({X(u), Bottom(u)});
    }
    Rect bodyBox{xs - 4, cy - hb * 1.5f - 4, Lb + 8, hb * 2.6f + 8};
    // The outline has 64 points and its distance is used by the fill, its shader, the highlight,
    // the sheen and the gill, so they share this one grid. It reaches 24 pixels beyond bodyBox for
    // samples taken outside the body.
    SdfGrid bodyGrid(W, H, [&](Vec2 p) { return sdf::Polygon(p, body); },
                     {bodyBox.x - 24, bodyBox.y - 24, bodyBox.w + 48, bodyBox.h + 48}, 64.0f);
    auto bodySdf = [&](Vec2 p) { return bodyGrid(p); };

    // Goes in first, so that the tail, fins and body cover the middle of the glow.
    if (a.rarity == FishRarity::Legendary)
        cv.Shadow(bodySdf, tier.WithAlpha(0.55f), 16.0f, {0, 0}, bodyBox);

    Paint finPaint;
    finPaint.outline = outline;
    finPaint.outlineWidth = ow;
    Color finLight = Lighten(a.fin, 0.25f);
    // The comparison relies on the rarities being declared in rising order, as do the ones for
    // sheen and sparkles.
    Color finTip = a.rarity >= FishRarity::Epic ? Lighten(tier, 0.2f) : finLight;

    // Tail
    float ped = hb * 0.24f;
    // tailFork 0 puts the notch level with the tail's corners, giving a straight edge; 1 pulls it
    // in to 0.3 T from the body, giving a deep fork.
    float notch = xs - T * (1.0f - 0.7f * a.tailFork);
    std::vector<Vec2> tail = {{xs + 8, cy - ped}, {xs - T, cy - T * 0.82f}, {notch, cy}, {xs - T, cy + T * 0.82f},
                              {xs + 8, cy + ped}};
    // Runs from the fin colour at the root to finTip at the corners. The lambda refers to locals,
    // so it has to be replaced or cleared before the next fin is drawn.
    finPaint.shader = [&](Vec2 p) { return Mix(a.fin, finTip, Smooth((xs - p.x) / T)); };
    Rect tailBox{xs - T - 6, cy - T - 6, T + 20, T * 2 + 12};
    cv.Draw([&](Vec2 p) { return sdf::Polygon(p, tail) - 2.5f; }, finPaint, tailBox);
    // Fin rays
    Paint ray;
    ray.fill = Darken(a.fin, 0.3f).WithAlpha(0.35f);
    for (int i = -2; i <= 2; ++i) {
        Vec2 to{xs - T * 0.85f, cy + i * T * 0.3f};
        // Intersecting with the tail shrunk by 4 pixels ends the rays before its outline, even
        // where the fork cuts in.
        cv.Draw([&](Vec2 p) { return std::max(sdf::Segment(p, {xs, cy}, to, 1.0f), sdf::Polygon(p, tail) + 4.0f); }, ray,
                tailBox);
    }

    // Dorsal and belly fins, behind the body
    float dh = hb * (0.3f + 0.75f * a.dorsal);
    // The two base points sit 8 pixels below the line of the back, so the body painted later hides
    // them and no gap shows. The lower fins are tucked in by 6 pixels in the same way.
    std::vector<Vec2> dorsal = {{X(0.30f), Top(0.30f) + 8}, {X(0.40f), Top(0.44f) - dh},
                                {X(0.58f), Top(0.58f) - dh * 0.45f}, {X(0.70f), Top(0.70f) + 8}};
    finPaint.shader = [&](Vec2 p) { return Mix(a.fin, finTip, Smooth((Top(0.45f) - p.y) / dh)); };
    cv.Draw([&](Vec2 p) { return sdf::Polygon(p, dorsal) - 2.0f; }, finPaint,
            {X(0.25f), Top(0.45f) - dh - 8, Lb * 0.5f, dh + 24});
    // The lower fins are flat. finPaint is also copied for the pectoral fin further down, which
    // must not inherit the dorsal gradient.
    finPaint.shader = nullptr;
    finPaint.fill = a.fin;
    std::vector<Vec2> anal = {{X(0.16f), Bottom(0.16f) - 6}, {X(0.20f), Bottom(0.22f) + hb * 0.42f},
                              {X(0.34f), Bottom(0.34f) - 6}};
    std::vector<Vec2> pelvic = {{X(0.50f), Bottom(0.50f) - 6}, {X(0.52f), Bottom(0.55f) + hb * 0.36f},
                                {X(0.64f), Bottom(0.64f) - 6}};
    for (auto* fin : {&anal, &pelvic})
        cv.Draw([&](Vec2 p) { return sdf::Polygon(p, *fin) - 2.0f; }, finPaint, {xs, cy, Lb, hb * 2});

    // Body: back to belly, a pattern on the back, a darker rim for roundness
    std::vector<Vec2> spots;
    RandomSource rng(a.seed);
    // Spots are stored relative to the body: x from 15% to 80% of its length, y mainly above the
    // middle line. The seed comes from the design, so repainting a fish puts them in the same
    // places.
    for (int i = 0; i < 9; ++i) spots.push_back({rng.Range(0.15f, 0.8f), rng.Range(-0.8f, 0.15f)});
    Paint bodyPaint;
    bodyPaint.outline = outline;
    bodyPaint.outlineWidth = ow;
    bodyPaint.shader = [&](Vec2 p) {
        // t is 0 down to 0.35 hb above the middle line and reaches 1 at 0.6 hb below it, so onBack
        // fades from the back to the belly.
        float t = Smooth((p.y - (cy - hb * 0.35f)) / (hb * 0.95f));
        Color c = Mix(a.back, a.belly, t);
        float u = (p.x - xs) / Lb;
        float onBack = 1.0f - t;
        float pat = 0.0f;
        switch (a.pattern) {
            case FishPattern::None: break;
            // The sine makes 3.5 turns along the body, hence four stripes. Subtracting 0.45 and
            // multiplying by 5 sharpens them: colour starts at a sine of 0.45 and is full at 0.65.
            // onBack fades them out towards the belly.
            case FishPattern::Stripes: pat = Clamp01((std::sin(u * kPi * 7.0f) - 0.45f) * 5.0f) * onBack; break;
            // Two broad bands, near u = 0.10 and u = 0.77. They use a fixed strength in place of
            // onBack, so they run right round the belly.
            case FishPattern::Bands: pat = Clamp01((std::sin(u * kPi * 3.0f + 0.6f) - 0.55f) * 4.0f) * 0.8f; break;
            case FishPattern::Spots:
                for (Vec2 s : spots) {
                    Vec2 sc{X(s.x), cy + s.y * hb};
                    // max rather than a sum keeps overlapping spots from growing darker than a
                    // single one. Clamp01(0.5 - distance) gives a soft edge one pixel wide.
                    pat = std::max(pat, Clamp01(0.5f - sdf::Circle(p, sc, hb * 0.11f)) * (0.4f + 0.6f * onBack));
                }
                break;
        }
        c = Mix(c, a.patternColor, pat * 0.85f);
        float d = bodySdf(p);
        // d is 0 at the edge and negative inside, so the shade is full at the edge and gone 0.35
        // hb further in.
        float rim = Smooth(1.0f + d / (hb * 0.35f));
        return Darken(c, 0.16f * rim);
    };
    cv.Draw(bodySdf, bodyPaint, bodyBox);

    // Soft highlight along the upper front, and a sheen for the rare tiers
    Paint hi;
    hi.fill = Color(1, 1, 1, 0.30f);
    hi.softness = 9.0f;
    Vec2 hc{X(0.62f), cy - hb * 0.52f};
    // Clipped to 6 pixels inside the body, so the soft edge does not spill over the outline.
    cv.Draw([&](Vec2 p) { return std::max(sdf::Ellipse(p, hc, {Lb * 0.26f, hb * 0.17f}), bodySdf(p) + 6); }, hi, bodyBox);
    if (a.rarity >= FishRarity::Rare) {
        Paint sheen;
        sheen.fill = Color(1, 1, 1, 0.18f);
        sheen.softness = 4.0f;
        cv.Draw(
            [&](Vec2 p) {
                // Points where dx + 0.6 dy is near 0 form a slanting strip, 0.12 hb to each side.
                float band = std::abs((p.x - X(0.42f)) + (p.y - cy) * 0.6f) - hb * 0.12f;
                return std::max(band, bodySdf(p) + ow + 1);
            },
            sheen, bodyBox);
    }

    // Gill line
    Paint gill;
    gill.fill = Darken(Mix(a.back, a.belly, 0.4f), 0.45f).WithAlpha(0.55f);
    Vec2 gc{X(0.80f) - hb * 0.62f, cy};
    float gr = hb * 0.66f;
    cv.Draw(
        [&](Vec2 p) {
            float ring = std::abs(sdf::Circle(p, gc, gr)) - 1.4f;
            // Keeps the front arc of a ring: the second term drops what lies left of gc.x + 0.45
            // gr, the third stays clear of the body's outline.
            return std::max({ring, gc.x + gr * 0.45f - p.x, bodySdf(p) + ow + 3});
        },
        gill, bodyBox);

    // Pectoral fin over the body
    Paint pect = finPaint;
    pect.fill = Lighten(a.fin, 0.15f).WithAlpha(0.95f);
    pect.outlineWidth = 2.5f;
    Vec2 pc{X(0.64f), cy + hb * 0.22f};
    Vec2 pr{hb * 0.40f, hb * 0.15f};
    // The shift puts the ellipse's centre 0.7 of its long radius behind pc, so the fin is hinged
    // near its front end and trails towards the tail.
    cv.Draw([&](Vec2 p) { return sdf::Ellipse(sdf::RotateAbout(p, pc, -28.0f) + Vec2{pr.x * 0.7f, 0}, pc, pr); }, pect,
            {pc.x - hb, pc.y - hb, hb * 2, hb * 2});

    // Eye and mouth
    float er = hb * (0.12f + 0.10f * a.eyeSize) + 2.0f;
    Vec2 ec{X(0.855f), cy - hb * 0.22f};
    Paint eye;
    eye.fill = Color::FromHex(0xfbfbf7);
    eye.outline = outline;
    eye.outlineWidth = 2.0f;
    // The 4 pixel margin leaves room for the eye's outline; the pupil and glint lie inside the eye
    // and share the box.
    Rect eb{ec.x - er - 4, ec.y - er - 4, er * 2 + 8, er * 2 + 8};
    cv.Draw([&](Vec2 p) { return sdf::Circle(p, ec, er); }, eye, eb);
    Paint pupil;
    pupil.fill = Color::FromHex(0x1d2230);
    cv.Draw([&](Vec2 p) { return sdf::Circle(p, ec + Vec2{er * 0.22f, er * 0.05f}, er * 0.58f); }, pupil, eb);
    Paint glint;
    glint.fill = Color::White();
    cv.Draw([&](Vec2 p) { return sdf::Circle(p, ec + Vec2{er * 0.02f, -er * 0.28f}, er * 0.22f); }, glint, eb);
    Paint mouth;
    mouth.fill = outline;
    float nose = xe;
    cv.Draw([&](Vec2 p) {
        return sdf::Segment(p, {nose - 5, cy + hb * 0.10f}, {nose - 5 - hb * 0.22f, cy + hb * 0.17f}, 1.4f);
    }, mouth, {nose - hb, cy - hb, hb + 4, hb * 2});

    if (a.rarity >= FishRarity::Epic) {
        Color sc = a.rarity == FishRarity::Legendary ? Lighten(tier, 0.35f) : Lighten(tier, 0.55f);
        // A generator of its own, with a seed derived from the fish's, so that changing the number
        // of spots drawn above does not move the sparkles.
        RandomSource sr(a.seed * 7u + 3u);
        const Vec2 spotsAround[] = {{0.18f, 0.16f}, {0.86f, 0.14f}, {0.72f, 0.86f}, {0.12f, 0.80f}};
        int count = a.rarity == FishRarity::Legendary ? 4 : 3;
        for (int i = 0; i < count; ++i) {
            // The anchors lie near the corners as fractions of the canvas, out of the way of the
            // body. The jitter is at most 6 pixels across and 4 down.
            Vec2 c{spotsAround[i].x * W + sr.Range(-6.0f, 6.0f), spotsAround[i].y * H + sr.Range(-4.0f, 4.0f)};
            PaintSparkle(cv, c, sr.Range(8.0f, 13.0f), sc);
        }
    }
    return cv.ToImage();
}

// ---------------------------------------------------------------- water

PixelImage GameArt::RenderWater(const WaterArt& a, int frame) {
    const int S = 128;
    ArtCanvas cv(S, S);
    // The double modulo also wraps negative frames, for which % alone gives a negative result.
    // With eight frames, -1 becomes (-1 + 8) % 8 = 7.
    float ph = 2.0f * kPi * static_cast<float>(((frame % kWaterFrames) + kWaterFrames) % kWaterFrames) / kWaterFrames;
    // Only whole-number frequencies across the tile and whole multiples of the
    // phase: the tile repeats seamlessly in space and the frames loop in time.
    Paint base;
    base.shader = [&](Vec2 p) {
        float u = p.x / S, v = p.y / S;
        // The amplitudes add up to 0.44, so n stays between 0.06 and 0.94 and the clamp does not
        // flatten the waves. A stronger wave would need the others lowered.
        float n = 0.5f + 0.22f * std::sin(2 * kPi * (u + v) + ph) + 0.14f * std::sin(2 * kPi * (2 * u - v) - 2 * ph) +
                  0.08f * std::sin(2 * kPi * (3 * v + u) + 3 * ph);
        return Mix(a.deep, a.shallow, Clamp01(n));
    };
    // A constant negative distance counts each pixel as inside, so the base fills the whole tile.
    cv.Draw([](Vec2) { return -100.0f; }, base);

    // Seeded by the tile and not by the frame, so the crests keep their places from frame to
    // frame; just the phase moves them.
    RandomSource rng(a.seed);
    Paint crest;
    for (int i = 0; i < 5; ++i) {
        Vec2 c{rng.Range(0.0f, float(S)), rng.Range(0.0f, float(S))};
        float len = rng.Range(10.0f, 17.0f), k = rng.Range(0.0f, 6.28f);
        // k sets the crests out of step with each other, so they brighten at different times,
        // between 0.22 and 0.44.
        float alpha = 0.22f + 0.22f * (0.5f + 0.5f * std::sin(ph + k));
        crest.fill = a.crest.WithAlpha(alpha);
        crest.softness = 1.3f;
        // Each crest is painted at its wrapped copies so it crosses tile edges cleanly.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                Vec2 cc = c + Vec2{float(dx * S), float(dy * S)};
                // Skips copies that cannot reach the tile. A crest is len long to each side and
                // strays about 3.3 pixels from its line, so margins of 2 len and 8 pixels are
                // enough.
                if (cc.x < -len * 2 || cc.x > S + len * 2 || cc.y < -8 || cc.y > S + 8) continue;
                cv.Draw(
                    [&](Vec2 p) {
                        float x = p.x - cc.x;
                        float wave = cc.y + 2.2f * std::sin(x / len * kPi * 1.5f + ph);
                        // The thickness falls from 1.1 in the middle to 0 at the ends, so the
                        // crest comes to a point.
                        float dyv = std::abs(p.y - wave) - 1.1f * (1.0f - std::abs(x) / len);
                        return std::max(dyv, std::abs(x) - len);
                    },
                    crest, {cc.x - len - 2, cc.y - 6, len * 2 + 4, 12});
            }
    }
    // edge serves both as the switch and as the opacity of the rim, a thin rounded frame 3 pixels
    // inside the tile.
    if (a.edge > 0) {
        Paint rim;
        rim.fill = a.crest.WithAlpha(a.edge);
        rim.softness = 2.0f;
        Vec2 c{S * 0.5f, S * 0.5f};
        cv.Draw([&](Vec2 p) { return std::abs(sdf::Box(p, c, {S * 0.5f - 3, S * 0.5f - 3}, 14.0f)) - 1.2f; }, rim);
    }
    return cv.ToImage();
}

// ---------------------------------------------------------------- bobber

PixelImage GameArt::RenderBobber() {
    ArtCanvas cv(96, 128);
    Color outline = Color::FromHex(0x4a1f1c);
    // BobberRecipe places its pivot at this centre: y 80 from the top is 48 of 128 from the
    // bottom. Move one and the other must follow.
    Vec2 c{48, 80};
    float r = 28;
    Paint stick;
    stick.fill = Color::FromHex(0xf4c84e);
    stick.outline = outline;
    stick.outlineWidth = 3;
    // The stick's lower end reaches y 54, inside the ball, whose top is at y 52, so the ball drawn
    // later hides the joint.
    cv.Draw([&](Vec2 p) { return sdf::Segment(p, {48, 54}, {48, 20}, 4.5f); }, stick);
    Paint tip;
    tip.fill = Color::FromHex(0xe8473a);
    tip.outline = outline;
    tip.outlineWidth = 3;
    cv.Draw([&](Vec2 p) { return sdf::Circle(p, {48, 16}, 7.5f); }, tip);
    Paint ball;
    ball.outline = outline;
    ball.outlineWidth = 3.5f;
    ball.shader = [&](Vec2 p) {
        Color red = Color::FromHex(0xe8473a), white = Color::FromHex(0xf8f4ec);
        // Red turns to white within 3 pixels around the middle line; the dark band mixed in below
        // lies over that seam.
        float t = Smooth((p.y - c.y + 1.5f) / 3.0f);
        Color col = Mix(red, white, t);
        float band = Clamp01(1.0f - std::abs(p.y - c.y) / 3.0f);
        col = Mix(col, Color::FromHex(0x9c2a22), band * 0.9f);
        // Shading starts at 0.55 of the radius and is full at the edge, which makes the flat disc
        // look round.
        float shade = Smooth(((p - c).Length() / r - 0.55f) / 0.45f);
        return Darken(col, 0.18f * shade);
    };
    cv.Draw([&](Vec2 p) { return sdf::Circle(p, c, r); }, ball);
    Paint hi;
    hi.fill = Color(1, 1, 1, 0.7f);
    hi.softness = 3.0f;
    cv.Draw([&](Vec2 p) { return sdf::Ellipse(sdf::RotateAbout(p, {37, 66}, 35), {37, 66}, {9, 5}); }, hi);
    return cv.ToImage();
}

// ---------------------------------------------------------------- critters

PixelImage GameArt::RenderCritter(CritterKind kind) {
    const int S = 128;
    ArtCanvas cv(S, S);
    Paint p;
    auto dark = [](Color c) { return Darken(c, 0.6f); };
    // Uses Paints of its own, so the fill, outline and shader on p are as they were after the
    // call.
    auto eyes = [&](Vec2 c, float r, Color outline) {
        Paint w;
        w.fill = Color::FromHex(0xfdfdf8);
        w.outline = outline;
        w.outlineWidth = 2.5f;
        cv.Draw([&](Vec2 q) { return sdf::Circle(q, c, r); }, w);
        Paint pu;
        pu.fill = Color::FromHex(0x1d2230);
        cv.Draw([&](Vec2 q) { return sdf::Circle(q, c + Vec2{r * 0.15f, r * 0.1f}, r * 0.55f); }, pu);
        Paint g;
        g.fill = Color::White();
        cv.Draw([&](Vec2 q) { return sdf::Circle(q, c + Vec2{-r * 0.05f, -r * 0.25f}, r * 0.2f); }, g);
    };
    switch (kind) {
        case CritterKind::Bird: {
            Color white = Color::FromHex(0xf7f8fa), grey = Color::FromHex(0xaab6c3), ol = Color::FromHex(0x44505e);
            Color orange = Color::FromHex(0xf2a03d);
            p.outline = ol;
            p.outlineWidth = 3;
            p.fill = orange;
            cv.Draw([&](Vec2 q) {
                return std::min(sdf::Segment(q, {58, 88}, {54, 106}, 2.2f), sdf::Segment(q, {70, 88}, {72, 106}, 2.2f));
            }, p);
            p.fill = grey;
            std::vector<Vec2> tail = {{40, 66}, {12, 60}, {16, 78}, {40, 78}};
            cv.Draw([&](Vec2 q) { return sdf::Polygon(q, tail) - 2; }, p);
            p.shader = [&](Vec2 q) { return Mix(white, Color::FromHex(0xe4e9ef), Smooth((q.y - 60) / 34)); };
            cv.Draw([&](Vec2 q) {
                return sdf::SmoothUnion(sdf::Ellipse(q, {62, 72}, {34, 21}), sdf::Circle(q, {92, 52}, 16), 8);
            }, p);
            p.shader = nullptr;
            p.fill = orange;
            std::vector<Vec2> beak = {{104, 48}, {122, 54}, {104, 58}};
            cv.Draw([&](Vec2 q) { return sdf::Polygon(q, beak) - 1.5f; }, p);
            // The gradient runs sideways: grey as far as x 40, darkening to the left until x 20,
            // the wing's tip over the tail.
            p.shader = [&](Vec2 q) { return Mix(grey, Darken(grey, 0.45f), Smooth((40 - q.x) / 20)); };
            cv.Draw([&](Vec2 q) { return sdf::Ellipse(sdf::RotateAbout(q, {54, 64}, 14), {54, 64}, {30, 12}); }, p);
            p.shader = nullptr;
            Paint e;
            e.fill = Color::FromHex(0x1d2230);
            cv.Draw([&](Vec2 q) { return sdf::Circle(q, {96, 48}, 3.6f); }, e);
            break;
        }
        case CritterKind::Frog: {
            Color g = Color::FromHex(0x6cc04f), ol = Color::FromHex(0x2d5a28);
            p.outline = ol;
            p.outlineWidth = 3;
            p.fill = Darken(g, 0.1f);
            cv.Draw([&](Vec2 q) {
                return std::min(sdf::Ellipse(q, {30, 108}, {16, 8}), sdf::Ellipse(q, {98, 108}, {16, 8}));
            }, p);
            p.shader = [&](Vec2 q) { return Mix(Lighten(g, 0.1f), Darken(g, 0.12f), Smooth((q.y - 50) / 60)); };
            cv.Draw([&](Vec2 q) {
                float body = sdf::Ellipse(q, {64, 80}, {44, 30});
                // The eye bumps have radius 17 and are blended into the body; the eyeballs of
                // radius 11 painted later sit inside them.
                float e1 = sdf::Circle(q, {42, 50}, 17), e2 = sdf::Circle(q, {86, 50}, 17);
                return sdf::SmoothUnion(body, std::min(e1, e2), 10);
            }, p);
            p.shader = nullptr;
            Paint belly;
            belly.fill = Color::FromHex(0xdaf0b8);
            cv.Draw([&](Vec2 q) { return sdf::Ellipse(q, {64, 90}, {26, 15}); }, belly);
            eyes({42, 49}, 11, ol);
            eyes({86, 49}, 11, ol);
            Paint m;
            m.fill = ol;
            // The lower arc of a ring: 70 - y is positive above y 70 and cuts that part off.
            cv.Draw([&](Vec2 q) { return std::max(std::abs(sdf::Circle(q, {64, 62}, 16)) - 1.6f, 70 - q.y); }, m);
            Paint cheek;
            cheek.fill = Color(1.0f, 0.55f, 0.6f, 0.55f);
            cheek.softness = 3;
            cv.Draw([&](Vec2 q) {
                return std::min(sdf::Ellipse(q, {36, 74}, {7, 4}), sdf::Ellipse(q, {92, 74}, {7, 4}));
            }, cheek);
            break;
        }
        case CritterKind::Crab: {
            Color shell = Color::FromHex(0xea6a43), ol = Color::FromHex(0x7a2a18);
            p.outline = ol;
            p.outlineWidth = 3;
            p.fill = Darken(shell, 0.12f);
            // side takes -1 and 1, so one set of numbers gives both halves. Legs and claws come
            // before the shell, which then covers their inner ends.
            for (int side = -1; side <= 1; side += 2)
                for (int i = 0; i < 3; ++i) {
                    Vec2 a{64 + side * 26.0f, 86.0f + i * 6}, b{64 + side * (44.0f + i * 4), 104.0f + i * 4};
                    cv.Draw([&](Vec2 q) { return sdf::Segment(q, a, b, 3.2f); }, p);
                }
            // Stalked eyes
            p.fill = shell;
            cv.Draw([&](Vec2 q) {
                return std::min(sdf::Segment(q, {52, 66}, {48, 44}, 3), sdf::Segment(q, {76, 66}, {80, 44}, 3));
            }, p);
            // Claws: a round pincer with a bite taken out
            for (int side = -1; side <= 1; side += 2) {
                Vec2 cc{64 + side * 44.0f, 52};
                cv.Draw([&](Vec2 q) { return sdf::Segment(q, {64 + side * 24.0f, 74}, cc + Vec2{0, 10}, 4.5f); }, p);
                cv.Draw([&](Vec2 q) {
                    float claw = sdf::Ellipse(q, cc, {16, 14});
                    float bite = sdf::Ellipse(q, cc + Vec2{-side * 6.0f, -12}, {6, 9});
                    // max with a negated distance subtracts: what lies inside the bite ends up
                    // outside the claw. The bite is set inwards and up, so the two pincers open
                    // towards each other.
                    return std::max(claw, -bite);
                }, p);
            }
            p.shader = [&](Vec2 q) { return Mix(Lighten(shell, 0.12f), Darken(shell, 0.1f), Smooth((q.y - 62) / 36)); };
            cv.Draw([&](Vec2 q) { return sdf::Ellipse(q, {64, 80}, {38, 22}); }, p);
            p.shader = nullptr;
            eyes({48, 40}, 8, ol);
            eyes({80, 40}, 8, ol);
            Paint m;
            m.fill = ol;
            cv.Draw([&](Vec2 q) { return std::max(std::abs(sdf::Circle(q, {64, 78}, 9)) - 1.5f, 80 - q.y); }, m);
            break;
        }
        case CritterKind::Butterfly: {
            Color a = Color::FromHex(0xf59ac2), b = Color::FromHex(0xffd166), ol = Color::FromHex(0x5b3a6b);
            p.outline = ol;
            p.outlineWidth = 3;
            // Measured from the middle line at x 64, so both wings get the same gradient, yellow
            // near the body and pink 50 pixels out.
            p.shader = [&](Vec2 q) { return Mix(b, a, Smooth(std::abs(q.x - 64) / 50)); };
            for (int side = -1; side <= 1; side += 2) {
                Vec2 up{64 + side * 28.0f, 46}, lo{64 + side * 22.0f, 84};
                // The turn carries the sign of side, which mirrors the tilt along with the
                // position. The lower wings tilt the opposite way.
                cv.Draw([&](Vec2 q) { return sdf::Ellipse(sdf::RotateAbout(q, up, side * 25.0f), up, {26, 20}); }, p);
                cv.Draw([&](Vec2 q) { return sdf::Ellipse(sdf::RotateAbout(q, lo, -side * 30.0f), lo, {17, 14}); }, p);
            }
            p.shader = nullptr;
            Paint spot;
            spot.fill = Color(1, 1, 1, 0.75f);
            cv.Draw([&](Vec2 q) {
                return std::min({sdf::Circle(q, {36, 42}, 6), sdf::Circle(q, {92, 42}, 6), sdf::Circle(q, {44, 86}, 4),
                                 sdf::Circle(q, {84, 86}, 4)});
            }, spot);
            Paint body;
            body.fill = Color::FromHex(0x4a3350);
            cv.Draw([&](Vec2 q) { return sdf::Segment(q, {64, 36}, {64, 96}, 5); }, body);
            cv.Draw([&](Vec2 q) {
                float l = std::min(sdf::Segment(q, {62, 36}, {50, 14}, 1.5f), sdf::Segment(q, {66, 36}, {78, 14}, 1.5f));
                return std::min({l, sdf::Circle(q, {50, 13}, 3.5f), sdf::Circle(q, {78, 13}, 3.5f)});
            }, body);
            break;
        }
        case CritterKind::Ghost: {
            Color sheet = Color(0.96f, 0.95f, 1.0f, 0.94f), ol = Color::FromHex(0x8a84b8);
            auto ghost = [&](Vec2 q) {
                float top = sdf::Circle(q, {64, 52}, 36);
                float mid = sdf::Box(q, {64, 80}, {36, 28});
                // A wavy cut with three waves between x 28 and x 100: at x 46 the sheet ends at y
                // 98, at x 28 at y 104.
                float hem = q.y - (104 + 6 * std::sin((q.x - 28) / 72 * 3 * 2 * kPi));
                return std::max(std::min(top, mid), hem);
            };
            cv.Shadow(ghost, Color(0.75f, 0.7f, 1.0f, 0.5f), 10, {0, 0}, cv.Bounds());
            p.outline = ol;
            p.outlineWidth = 3;
            p.shader = [&](Vec2 q) { return Mix(sheet, Color(0.86f, 0.85f, 0.98f, 0.94f), Smooth((q.y - 60) / 50)); };
            cv.Draw(ghost, p);
            Paint e;
            e.fill = Color::FromHex(0x2b2640);
            cv.Draw([&](Vec2 q) {
                return std::min(sdf::Ellipse(q, {50, 52}, {5.5f, 8}), sdf::Ellipse(q, {78, 52}, {5.5f, 8}));
            }, e);
            cv.Draw([&](Vec2 q) { return sdf::Ellipse(q, {64, 72}, {5, 6}); }, e);
            Paint cheek;
            cheek.fill = Color(1.0f, 0.6f, 0.75f, 0.5f);
            cheek.softness = 3;
            cv.Draw([&](Vec2 q) {
                return std::min(sdf::Ellipse(q, {40, 66}, {6, 3.5f}), sdf::Ellipse(q, {88, 66}, {6, 3.5f}));
            }, cheek);
            (void)dark;
            break;
        }
    }
    return cv.ToImage();
}

// ---------------------------------------------------------------- icons

PixelImage GameArt::RenderIcon(IconKind kind) {
    const int S = kIconSize;
    ArtCanvas cv(S, S);
    Vec2 c{S * 0.5f, S * 0.5f};
    Paint p;
    p.outlineWidth = 4;
    Color cream = Color::FromHex(0xfdf6e3), brown = Color::FromHex(0x5a4634);
    auto star = [&](Vec2 q, Vec2 centre, float ro, float ri) {
        std::array<Vec2, 10> pts;  // called per pixel: no allocation
        // Ten corners, 36 degrees apart, alternate between the outer and the inner radius. The
        // start at -90 degrees points the first one up.
        for (int i = 0; i < 10; ++i) {
            float ang = -kPi / 2 + i * kPi / 5;
            float r = i % 2 ? ri : ro;
            pts[i] = centre + Vec2{std::cos(ang), std::sin(ang)} * r;
        }
        return sdf::Polygon(q, pts);
    };
    auto highlight = [&](const sdf::Fn& shape, Vec2 at, Vec2 r) {
        Paint h;
        h.fill = Color(1, 1, 1, 0.45f);
        h.softness = 4;
        // Clipped to 7 pixels inside the given shape, so the shine keeps off the outline whatever
        // the icon.
        cv.Draw([&](Vec2 q) { return std::max(sdf::Ellipse(q, at, r), shape(q) + 7); }, h);
    };
    switch (kind) {
        case IconKind::Coin: {
            Color gold = Color::FromHex(0xf7c646), deep = Color::FromHex(0xe0a12a), ol = Color::FromHex(0x9a5c0e);
            p.outline = ol;
            p.shader = [&](Vec2 q) { return Mix(Lighten(gold, 0.15f), deep, Smooth((q.y - 20) / 90)); };
            auto coin = [&](Vec2 q) { return sdf::Circle(q, c, 52); };
            cv.Draw(coin, p);
            Paint ring;
            ring.fill = Darken(deep, 0.12f).WithAlpha(0.8f);
            // A ring 4.4 pixels wide at radius 38 within the disc of 52, which reads as the coin's
            // raised border.
            cv.Draw([&](Vec2 q) { return std::abs(sdf::Circle(q, c, 38)) - 2.2f; }, ring);
            Paint emb;
            emb.fill = Darken(deep, 0.2f);
            cv.Draw([&](Vec2 q) { return star(q, c + Vec2{0, 2}, 24, 10) - 1.5f; }, emb);
            highlight(coin, {46, 40}, {18, 10});
            break;
        }
        case IconKind::Star: {
            p.outline = Color::FromHex(0xb8720c);
            p.shader = [&](Vec2 q) { return Mix(Color::FromHex(0xffe27a), Color::FromHex(0xf6b42a), Smooth((q.y - 14) / 96)); };
            auto s = [&](Vec2 q) { return star(q, c + Vec2{0, 5}, 54, 24) - 4; };
            cv.Draw(s, p);
            highlight(s, {52, 44}, {14, 8});
            break;
        }
        case IconKind::Lock: {
            Color metal = Color::FromHex(0xb9c3cf), brass = Color::FromHex(0xf2b540), ol = Color::FromHex(0x4b3a1e);
            p.outline = ol;
            p.fill = metal;
            cv.Draw([&](Vec2 q) {
                float arc = std::abs(sdf::Circle(q, {64, 50}, 25)) - 7;
                // The shackle is a ring cut off below y 66. The body starts at y 56 and is painted
                // after it, so the cut ends do not show.
                return std::max(arc, q.y - 66);
            }, p);
            p.fill = brass;
            p.shader = [&](Vec2 q) { return Mix(Lighten(brass, 0.15f), Darken(brass, 0.12f), Smooth((q.y - 60) / 56)); };
            auto body = [&](Vec2 q) { return sdf::Box(q, {64, 86}, {40, 30}, 10); };
            cv.Draw(body, p);
            p.shader = nullptr;
            Paint hole;
            hole.fill = Darken(ol, 0.2f);
            cv.Draw([&](Vec2 q) {
                return std::min(sdf::Circle(q, {64, 80}, 8), sdf::Segment(q, {64, 82}, {64, 98}, 4));
            }, hole);
            highlight(body, {48, 66}, {16, 5});
            break;
        }
        case IconKind::Hook: {
            Color steel = Color::FromHex(0xc3ceda), ol = Color::FromHex(0x34404f);
            p.outline = ol;
            p.fill = steel;
            float t = 6.5f;
            auto hook = [&](Vec2 q) {
                float shaft = sdf::Segment(q, {76, 28}, {76, 80}, t);
                // The lower half of a ring whose sides lie at x 36 and x 76, exactly where the
                // barb and the shaft run. They share the half width t, so the joints are flush;
                // change it in one place and they stay so.
                float bend = std::max(std::abs(sdf::Circle(q, {56, 80}, 20)) - t, 80 - q.y);
                float barb = sdf::Segment(q, {36, 80}, {36, 66}, t);
                float point = sdf::Polygon(q, std::array<Vec2, 3>{{{28, 70}, {36, 52}, {44, 70}}});
                float eye = std::abs(sdf::Circle(q, {76, 20}, 10)) - 4.5f;
                return std::min({shaft, bend, barb, point, eye});
            };
            cv.Draw(hook, p);
            break;
        }
        case IconKind::Rod: {
            // A rod leaning from the grip at the bottom left to the tip at the top right,
            // its line hanging to a float: drawn bottom to top so a vertical fill empties it tip first.
            Color ol = Color::FromHex(0x3a2a1c);
            p.outline = ol;
            p.fill = Color::FromHex(0xa0673a);
            cv.Draw([&](Vec2 q) { return sdf::Segment(q, {40, 96}, {104, 18}, 4.0f); }, p);
            Paint line;
            line.fill = cream.WithAlpha(0.9f);
            cv.Draw([&](Vec2 q) { return sdf::Segment(q, {104, 18}, {104, 72}, 1.4f); }, line);
            p.fill = Color::FromHex(0xe5604e);
            // The float is one circle drawn as two halves that meet at y 80, red above and cream
            // below.
            cv.Draw([&](Vec2 q) { return std::max(sdf::Circle(q, {104, 80}, 9), q.y - 80); }, p);
            p.fill = cream;
            cv.Draw([&](Vec2 q) { return std::max(sdf::Circle(q, {104, 80}, 9), 80 - q.y); }, p);
            p.fill = Color::FromHex(0xd9b27a);
            cv.Draw([&](Vec2 q) { return sdf::Segment(q, {20, 120}, {42, 93}, 8.0f); }, p);
            p.fill = Color::FromHex(0xc3ceda);
            cv.Draw([&](Vec2 q) { return sdf::Circle(q, {48, 100}, 11); }, p);
            Paint hub;
            hub.fill = ol;
            cv.Draw([&](Vec2 q) { return sdf::Circle(q, {48, 100}, 3.5f); }, hub);
            break;
        }
        case IconKind::Fish: {
            p.outline = Color::FromHex(0x1f3446);
            p.fill = Color::FromHex(0x4f7fa0);
            cv.Draw([&](Vec2 q) {
                float body = sdf::Ellipse(q, {72, 64}, {38, 22});
                float tail = sdf::Polygon(q, std::array<Vec2, 4>{{{40, 64}, {14, 42}, {22, 64}, {14, 86}}}) - 3;
                return sdf::SmoothUnion(body, tail, 6);
            }, p);
            Paint eye;
            eye.fill = Color::FromHex(0xeaf2f6);
            cv.Draw([&](Vec2 q) { return sdf::Circle(q, {92, 58}, 5); }, eye);
            break;
        }
        case IconKind::Cog: {
            p.outline = Color::FromHex(0x3b4756);
            p.shader = [&](Vec2 q) { return Mix(Color::FromHex(0xc6d0db), Color::FromHex(0x8f9db0), Smooth((q.y - 16) / 96)); };
            cv.Draw([&](Vec2 q) {
                float d = sdf::Circle(q, c, 38);
                for (int i = 0; i < 8; ++i) {
                    // Turning the sample point in steps of 45 degrees repeats the one tooth above
                    // the centre eight times around the wheel.
                    Vec2 r = sdf::RotateAbout(q, c, i * 45.0f);
                    d = std::min(d, sdf::Box(r, c + Vec2{0, -42}, {9, 12}, 4));
                }
                // Subtracts the hole in the middle. It comes after the loop so that the wheel and
                // the teeth are cut as one shape.
                return std::max(d, -sdf::Circle(q, c, 15));
            }, p);
            break;
        }
        case IconKind::Pause: {
            p.outline = brown;
            p.fill = cream;
            cv.Draw([&](Vec2 q) {
                return std::min(sdf::Box(q, {46, 64}, {12, 40}, 6), sdf::Box(q, {82, 64}, {12, 40}, 6));
            }, p);
            break;
        }
        case IconKind::Play: {
            p.outline = brown;
            p.fill = cream;
            cv.Draw([&](Vec2 q) { return sdf::Polygon(q, std::array<Vec2, 3>{{{42, 24}, {104, 64}, {42, 104}}}) - 6; }, p);
            break;
        }
        case IconKind::Close: {
            p.outline = Color::FromHex(0x6e1e18);
            p.fill = Color::FromHex(0xe5604e);
            cv.Draw([&](Vec2 q) {
                return std::min(sdf::Segment(q, {32, 32}, {96, 96}, 11), sdf::Segment(q, {96, 32}, {32, 96}, 11));
            }, p);
            break;
        }
        case IconKind::Check: {
            p.outline = Color::FromHex(0x1f5a2a);
            p.fill = Color::FromHex(0x62c66f);
            cv.Draw([&](Vec2 q) {
                return std::min(sdf::Segment(q, {26, 66}, {52, 92}, 11), sdf::Segment(q, {52, 92}, {102, 34}, 11));
            }, p);
            break;
        }
        case IconKind::ArrowLeft:
        case IconKind::ArrowRight:
        case IconKind::ArrowUp:
        case IconKind::ArrowDown: {
            float turn = kind == IconKind::ArrowRight ? 0.0f
                         : kind == IconKind::ArrowDown ? 90.0f
                         : kind == IconKind::ArrowLeft ? 180.0f
                                                        : 270.0f;
            p.outline = brown;
            p.fill = cream;
            cv.Draw([&](Vec2 q) {
                // The arrow is described once, pointing right; turning the sample point backwards
                // by turn gives the other three directions.
                Vec2 r = sdf::RotateAbout(q, c, -turn);
                float shaft = sdf::Box(r, {52, 64}, {28, 11}, 5);
                float head = sdf::Polygon(r, std::array<Vec2, 3>{{{70, 28}, {108, 64}, {70, 100}}}) - 5;
                return std::min(shaft, head);
            }, p);
            break;
        }
    }
    return cv.ToImage();
}

// ---------------------------------------------------------------- painters

namespace {

// The names that may follow "critter/". The typed call Critter does not use this table.
const std::pair<std::string_view, CritterKind> kCritters[] = {{"bird", CritterKind::Bird},
                                                               {"frog", CritterKind::Frog},
                                                               {"crab", CritterKind::Crab},
                                                               {"butterfly", CritterKind::Butterfly},
                                                               {"ghost", CritterKind::Ghost}};
// The names that may follow "icon/". A new icon kind needs a case in RenderIcon and an entry here;
// without the entry, the art name finds nothing although Icon still draws it.
const std::pair<std::string_view, IconKind> kIcons[] = {
    {"coin", IconKind::Coin},       {"star", IconKind::Star},           {"lock", IconKind::Lock},
    {"hook", IconKind::Hook},       {"fish", IconKind::Fish},           {"cog", IconKind::Cog},
    {"pause", IconKind::Pause},     {"play", IconKind::Play},           {"close", IconKind::Close},
    {"check", IconKind::Check},     {"arrow_left", IconKind::ArrowLeft}, {"arrow_right", IconKind::ArrowRight},
    {"arrow_up", IconKind::ArrowUp}, {"arrow_down", IconKind::ArrowDown}, {"rod", IconKind::Rod}};
template <class T, std::size_t N>
std::optional<T> Lookup(const std::pair<std::string_view, T> (&table)[N], std::string_view name) {
    // An exact, case-sensitive comparison from first to last; nullopt when no entry matches.
    for (auto& [n, v] : table)
        if (n == name) return v;
    return std::nullopt;
}
ArtRecipe FishRecipe(const FishArt& art) {
    // art is captured by value, as the closure may run after the caller's FishArt is gone.
    return {art.Key(), {GameArt::kFishWidth, GameArt::kFishHeight}, [art] { return GameArt::RenderFish(art); },
            {0.5f, 0.5f}, 100.0f};
}

ArtRecipe WaterRecipe(const WaterArt& art, int frame) {
    // Wrapped before the key is built, so that frames one full cycle apart share a key and thus
    // one picture.
    frame = ((frame % GameArt::kWaterFrames) + GameArt::kWaterFrames) % GameArt::kWaterFrames;
    return {art.Key() + "#" + std::to_string(frame), {128, 128}, [art, frame] { return GameArt::RenderWater(art, frame); },
            {0.5f, 0.5f}, 128.0f};
}

ArtRecipe CritterRecipe(CritterKind kind) {
    // The key carries the enum's number. The prefix differs from the "roamer#" of CritterArt, so
    // the two sets do not clash.
    return {"critter#" + std::to_string(static_cast<int>(kind)), {128, 128},
            [kind] { return GameArt::RenderCritter(kind); }, {0.5f, 0.1f}, 100.0f};
}

ArtRecipe IconRecipe(IconKind kind) {
    return {"icon#" + std::to_string(static_cast<int>(kind)), {GameArt::kIconSize, GameArt::kIconSize},
            [kind] { return GameArt::RenderIcon(kind); }, {0.5f, 0.5f}, 100.0f};
}

ArtRecipe BobberRecipe() {
    // The pivot sits at the ball's middle, where the waterline cuts it.
    return {"bobber", {96, 128}, [] { return GameArt::RenderBobber(); }, {0.5f, 48.0f / 128.0f}, 100.0f};
}

class FishPainter : public ArtPainter {
public:
    // A species without an authored design still gets a fish, derived from its name; an empty
    // species gives nullopt.
    std::optional<ArtRecipe> Recipe(std::string_view name) const override {
        if (auto art = FishFor(name)) return FishRecipe(*art);
        return std::nullopt;
    }
    // Stored under the normalised name, the form FishFor looks up. A second design for the same
    // species replaces the first.
    void Register(std::string species, FishArt art) { authored_[Lower(species)] = art; }

private:
    std::optional<FishArt> FishFor(std::string_view name) const;

    std::map<std::string, FishArt, std::less<>> authored_;
};

std::optional<FishArt> FishPainter::FishFor(std::string_view name) const {
    // "<species>/<rarity>"
    std::string_view rest = name;
    std::size_t slash = rest.find('/');
    // Without a slash, find returns npos and substr takes the whole name: "Red Carp" is a common
    // red_carp.
    std::string species = Lower(rest.substr(0, slash));
    FishRarity rarity =
        slash == std::string_view::npos ? FishRarity::Common : RarityPalette::FromArtName(rest.substr(slash + 1));
    if (species.empty()) return std::nullopt;
    FishArt art;
    if (auto it = authored_.find(species); it != authored_.end())
        art = it->second;
    else
        art = FishArt::FromName(species, rarity);
    // Applied after the lookup, so one authored design serves the whole range of tiers, whatever
    // rarity it was stored with.
    art.rarity = rarity;
    return art;
}

class WaterPainter : public ArtPainter {
public:
    std::optional<ArtRecipe> Recipe(std::string_view name) const override {
        if (name.empty()) return std::nullopt;
        int frame = 0;
        // Reads the rest of the name as a decimal number: "12" goes from 1 to 12. Another
        // character sets -1000, and digits after it keep the value negative, so "1x" and "x1" are
        // both refused below.
        for (char ch : name) frame = ch >= '0' && ch <= '9' ? frame * 10 + (ch - '0') : -1000;
        if (frame < 0) return std::nullopt;
        return WaterRecipe(WaterArt{}, frame);
    }
};

class BobberPainter : public ArtPainter {
public:
    std::optional<ArtRecipe> Recipe(std::string_view name) const override {
        // The bobber is registered under its full name, so nothing may follow it; "bobber2" is
        // turned down here.
        if (!name.empty()) return std::nullopt;
        return BobberRecipe();
    }
};

// Shares its name with a class in CritterArt.cpp; both sit in unnamed namespaces, so they stay
// separate types.
class CritterPainter : public ArtPainter {
public:
    std::optional<ArtRecipe> Recipe(std::string_view name) const override {
        if (auto kind = Lookup(kCritters, name)) return CritterRecipe(*kind);
        return std::nullopt;
    }
};

class IconPainter : public ArtPainter {
public:
    std::optional<ArtRecipe> Recipe(std::string_view name) const override {
        if (auto kind = Lookup(kIcons, name)) return IconRecipe(*kind);
        return std::nullopt;
    }
};

constexpr std::string_view kFishPrefix = "fish/";

// Runs Install ahead of the typed functions, so a caller need not have set up the painters first.
// Once installed, the cost is one lookup.
ProceduralArt& Installed() {
    ProceduralArt& art = ProceduralArt::Instance();
    GameArt::Install(art);
    return art;
}

}  // namespace

void GameArt::Install(ProceduralArt& art) {
    // The fish painter stands for the whole set: if it is there, the rest is taken as registered
    // too. That is why nobody else may claim this prefix.
    if (art.Painter(kFishPrefix)) return;
    art.RegisterPainter(std::string(kFishPrefix), std::make_unique<FishPainter>());
    art.RegisterPainter("water/", std::make_unique<WaterPainter>());
    art.RegisterPainter("bobber", std::make_unique<BobberPainter>());
    art.RegisterPainter("critter/", std::make_unique<CritterPainter>());
    art.RegisterPainter("icon/", std::make_unique<IconPainter>());
    KrakenArt::Install(art);
    CritterArt::Install(art);
    AmbientArt::Install(art);
}

Sprite GameArt::Fish(const FishArt& art) { return Installed().Get(FishRecipe(art)); }
Sprite GameArt::Water(const WaterArt& art, int frame) { return Installed().Get(WaterRecipe(art, frame)); }
Sprite GameArt::Critter(CritterKind kind) { return Installed().Get(CritterRecipe(kind)); }
Sprite GameArt::Icon(IconKind kind) { return Installed().Get(IconRecipe(kind)); }
Sprite GameArt::Bobber() { return Installed().Get(BobberRecipe()); }

void GameArt::RegisterFish(std::string species, FishArt art) {
    // The cast is unchecked and relies on Install having put a FishPainter under this prefix. The
    // map then owns a copy of the design, so the caller's may go.
    static_cast<FishPainter*>(Installed().Painter(kFishPrefix))->Register(std::move(species), art);
}
