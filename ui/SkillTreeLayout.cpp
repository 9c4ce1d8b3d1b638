/*
 * Turns a list of skills into positions on rings around the origin, keyed by ID. Place first makes
 * a tree by giving a skill at most one parent, then weighs the branches, divides the full circle
 * among them by weight, and finally spreads crowded rings. The tier sets the radius, the branch
 * sets the angle.
 */
#include "ui/SkillTreeLayout.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/Skill.h"

namespace {
constexpr float kTau = 6.28318531f;
}

std::map<std::string, engine::Vec2> SkillTreeLayout::Place(const std::vector<const Skill*>& skills) const {
    std::map<const Skill*, std::vector<const Skill*>> children;
    std::vector<const Skill*> roots;
    for (const Skill* s : skills) {
        const Skill* parent = nullptr;
        // The first prerequisite found in the list becomes the parent; later ones don't affect the
        // position. With none found the skill is a root.
        for (const Skill* p : s->prerequisites)
            if (std::find(skills.begin(), skills.end(), p) != skills.end()) {
                parent = p;
                break;
            }
        if (parent)
            children[parent].push_back(s);
        else
            roots.push_back(s);
    }

    std::map<const Skill*, float> weight;
    // A leaf weighs 1 and a parent the sum of its children, so roots of weight 3 and 1 get 270 and
    // 90 degrees.
    std::function<float(const Skill*)> measure = [&](const Skill* s) {
        float w = 0.0f;
        for (const Skill* c : children[s]) w += measure(c);
        return weight[s] = std::max(1.0f, w);
    };
    float total = 0.0f;
    for (const Skill* r : roots) total += measure(r);

    struct Polar {
        float angle, radius;
    };
    std::map<const Skill*, Polar> polar;
    std::function<void(const Skill*, float, float)> assign = [&](const Skill* s, float from, float to) {
        polar[s] = {(from + to) * 0.5f, RingRadius(s->tier)};
        float w = 0.0f;
        for (const Skill* c : children[s]) w += weight[c];
        float at = from;
        for (const Skill* c : children[s]) {
            float span = (to - from) * weight[c] / std::max(w, 1.0f);
            assign(c, at, at + span);
            at += span;
        }
    };
    // The first slice starts at the top, so the tree opens upward first.
    float at = kTau * 0.25f;
    for (const Skill* r : roots) {
        float span = kTau * weight[r] / std::max(total, 1.0f);
        assign(r, at, at + span);
        at += span;
    }

    // Push apart the neighbours of each ring that came too close.
    std::map<int, std::vector<const Skill*>> rings;
    for (const Skill* s : skills)
        if (s->tier > 0) rings[s->tier].push_back(s);
    for (auto& [tier, ring] : rings) {
        float radius = RingRadius(tier);
        // Capped at an equal share of the circle, as a larger gap could never be met by the whole
        // ring.
        float gap = std::min(nodeSpacing / radius, kTau / static_cast<float>(ring.size()));
        std::sort(ring.begin(), ring.end(), [&](const Skill* a, const Skill* b) { return polar[a].angle < polar[b].angle; });
        // Pushing one pair apart can crowd the next, so passes repeat until nothing moves, at most
        // 64 times.
        for (int pass = 0; pass < 64; ++pass) {
            bool moved = false;
            for (std::size_t i = 0; i < ring.size(); ++i) {
                Polar& a = polar[ring[i]];
                Polar& b = polar[ring[(i + 1) % ring.size()]];
                float d = b.angle - a.angle;
                // The last node's neighbour is the first, one turn further: from 6.0 to 1.6 the
                // distance is 1.6 - 6.0 + 6.28 = 1.88.
                if (i + 1 == ring.size()) d += kTau;
                if (ring.size() < 2 || d >= gap - 1e-4f) continue;
                float push = (gap - d) * 0.5f;
                a.angle -= push;
                b.angle += push;
                moved = true;
            }
            if (!moved) break;
        }
    }

    std::map<std::string, engine::Vec2> out;
    for (const Skill* s : skills) {
        const Polar& p = polar[s];
        out[s->ID] = {std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius};
    }
    return out;
}
