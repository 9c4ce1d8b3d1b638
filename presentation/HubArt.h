#pragma once
// Artwork of the hub that the content names but the shared painter does not
// know: a small landscape vignette per zone ("zones/<zone>/icon") and a glyph
// per skill ("skills/<id>"), chosen from the skill's bonus kind. Painted once
// per renderer in the engine's art cache; on the null renderer only the size is made.
#include "core/GameLevel.h"
#include "core/SkillBonusType.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

class Skill;
class ZoneData;

class HubArt {
public:
    static constexpr int kZoneArtSize = 256;
    static constexpr int kGlyphSize = 128;

    // The zone's vignette: a rounded square with sky, water and the zone's landmark.
    static engine::Sprite ZoneArt(const ZoneData& zone);
    static engine::Sprite ZoneArt(GameLevel level);
    // The skill's white glyph on a transparent ground (tinted by the node).
    static engine::Sprite SkillGlyph(const Skill& skill);
    // The colour of the disc behind a skill's glyph: gold for money, blue for time, ...
    static engine::Color SkillColor(const Skill& skill);
};
