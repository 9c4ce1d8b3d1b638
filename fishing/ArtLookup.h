#pragma once
// Artwork by art id for the fishing HUD's widgets, kept in its own file so the
// widget headers and the procedural painter's headers never meet.
#include <string_view>

#include "engine/render/Texture.h"

engine::Sprite FindArt(std::string_view id);
