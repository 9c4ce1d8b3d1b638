/*
 * Forwards an art id to the shared ProceduralArt instance's lookup.
 */
#include "fishing/ArtLookup.h"

#include "engine/render/ProceduralArt.h"

engine::Sprite FindArt(std::string_view id) { return engine::ProceduralArt::Instance().Find(id); }
