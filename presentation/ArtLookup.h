#pragma once
// Artwork by art id, the game's painters included, kept in its own file so
// the widget headers and the procedural painters' headers never meet.
#include <string_view>

#include "engine/render/Texture.h"

engine::Sprite FindArt(std::string_view id);
