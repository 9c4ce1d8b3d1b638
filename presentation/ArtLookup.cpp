/*
 * Installs the game's painters before each lookup, so callers need no setup step.
 */
#include "presentation/ArtLookup.h"

#include "engine/render/ProceduralArt.h"
#include "presentation/GameArt.h"

engine::Sprite FindArt(std::string_view id) {
    engine::ProceduralArt& art = engine::ProceduralArt::Instance();
    GameArt::Install(art);
    return art.Find(id);
}
