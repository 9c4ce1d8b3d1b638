#pragma once
// Where each skill sits on the tree canvas, worked out from the records alone:
// the first skill without prerequisites in the middle, each tier a ring
// further out, and every skill inside the slice of its first prerequisite,
// slices sized by how many skills grow from them. Skills on one ring are then
// pushed apart until their nodes no longer touch.
#include <map>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

class Skill;

struct SkillTreeLayout {
    float ringSpacing = 290.0f;
    // Centre-to-centre distance the nodes of one ring keep at least.
    float nodeSpacing = 215.0f;

    // Canvas positions by skill ID.
    std::map<std::string, engine::Vec2> Place(const std::vector<const Skill*>& skills) const;
    float RingRadius(int tier) const { return ringSpacing * static_cast<float>(tier); }
};
