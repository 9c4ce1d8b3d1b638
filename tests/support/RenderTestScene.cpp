/*
 * Populates the current world with a camera and three squares, and draws a panel over them from a
 * callback. The squares overlap on purpose, so that one pixel can tell whether sorting order and
 * sorting layer are respected. Positions are in world units for the squares and in target pixels
 * for the panel.
 */
#include "tests/support/RenderTestScene.h"

#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

void RenderTestScene::Build() {
    World& world = World::Instance();
    GameObject* cam = world.CreateObject("Main Camera");
    cam->SetTag(Camera::kMainCameraTag);
    Camera* c = cam->AddComponent<Camera>();
    // Half the view's height in world units: 180 / 200 = 0.9, so 1.8 units span 180 pixels.
    c->orthographicSize = kHeight / 200.0f;  // 100 pixels per unit
    c->backgroundColor = kBackground;
    camera = c;

    auto square = [&](const char* name, Vec2 at, Vec2 size, Color tint, const char* layer, int order) {
        GameObject* go = world.CreateObject(name);
        go->SetPosition(at);
        auto* s = go->AddComponent<SpriteRenderer>();
        s->sprite = ProceduralArt::Instance().Shape(ShapeKind::Square);
        s->size = size;
        s->color = tint;
        s->SetSortingLayer(layer);
        s->sortingOrder = order;
        return s;
    };
    // Screen x = 160 + 100 * world x, screen y = 90 - 100 * world y.
    red = square("red", {-1.0f, 0.0f}, {1.0f, 1.0f}, kRed, SortingLayers::kDefault, 0);
    blue = square("blue", {-0.5f, 0.0f}, {1.0f, 1.0f}, kBlue, SortingLayers::kDefault, 1);
    // Covers y 125 to 175 and red ends at 140, so at y 130 red must win despite the order of 100
    // here.
    green = square("green", {-1.0f, -0.6f}, {1.0f, 0.5f}, kGreen, "Background", 100);

    panel = RenderSystem::Instance().AddOverlayDrawer(0, [](Renderer& r) {
        Sprite p = ProceduralArt::Instance().Find("panel/paper");
        Rect dest{180, 30, 120, 100};
        // Grown by the sprite's padding so that the panel's body, not its shadow, fills dest.
        Rect withShadow{dest.x - p.padding.left, dest.y - p.padding.top, dest.w + p.padding.left + p.padding.right,
                        dest.h + p.padding.top + p.padding.bottom};
        r.DrawNineSlice(p.texture, p.source, p.borders, withShadow);
    });
}
