#pragma once
// The busy screens the drawing benchmarks share: the world part (water and 500
// sprites) and the widget part (200 widgets, 2,000 glyphs of text).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ProceduralArt.h"
#include "presentation/GameArt.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

namespace bench {

// A busy fishing screen: a water tilemap filling the view, 500 sprites of
// mixed art (fish, icons, critters, sparkles; one in five turned), and 12
// nine-slice panels on top.
struct BusyWorld {
    engine::Subscription panels;

    void Build() {
        using namespace engine;
        World& world = World::Instance();
        GameObject* cam = world.CreateObject("cam");
        cam->SetTag(Camera::kMainCameraTag);
        cam->AddComponent<Camera>()->orthographicSize = 5.4f;

        auto& art = ProceduralArt::Instance();
        GameArt::Install(art);
        auto* water = world.CreateObject("water")->AddComponent<Tilemap>();
        water->gameObject()->SetPosition({-10, -6});
        std::vector<Sprite> frames;
        for (int f = 0; f < GameArt::kWaterFrames; ++f) frames.push_back(GameArt::Water(WaterArt{}, f));
        int tile = water->AddTile(frames);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 20; ++x) water->SetTile({x, y}, tile);

        const char* kinds[] = {"fish/pebble_minnow/common", "fish/lilypad_perch/rare", "icon/coin", "icon/star",
                               "critter/frog", "bobber", "shape/sparkle"};
        for (int i = 0; i < 500; ++i) {
            GameObject* go = world.CreateObject("sprite");
            go->SetPosition({-8.5f + (i % 25) * 0.7f, -4.5f + (i / 25) * 0.47f});
            if (i % 5 == 0) go->SetLocalRotation(static_cast<float>((i * 37) % 360));
            go->SetLocalScale({0.45f, 0.45f});
            auto* s = go->AddComponent<SpriteRenderer>();
            s->sprite = art.Find(kinds[i % 7]);
            s->sortingOrder = i % 5;
        }
        Sprite panel = art.Find("panel/paper");
        panels = RenderSystem::Instance().AddOverlayDrawer(0, [panel](Renderer& r) {
            for (int i = 0; i < 12; ++i) {
                Rect d{60.0f + (i % 4) * 460.0f, 700.0f + (i / 4) * 120.0f, 300, 90};
                r.DrawNineSlice(panel.texture, panel.source, panel.borders, d);
            }
        });
    }
};

// A busy menu: a grid of 40 cards filling the screen.
struct BusyMenu {
    std::vector<engine::Label*> labels;

    void Build() {
        using namespace engine;
        Canvas* canvas = Widgets::CreateCanvas("Menu");
        Image* panel = Widgets::CreatePanel("Panel", canvas->gameObject(), {0, 0}, {1800, 1000}, Color::FromHex(0x24344a));
        auto* grid = panel->gameObject()->AddComponent<GridLayout>();
        grid->cellSize = {210, 120};
        grid->spacing = {12, 12};
        grid->padding = {20, 20, 20, 20};
        grid->constraint = GridConstraint::FixedColumnCount;
        grid->constraintCount = 8;
        // 40 cards of a panel, an icon, a button and its caption, and a label:
        // 40 * 5 = 200 widgets; 40 labels of 40 letters plus 40 captions of 10 = 2,000 glyphs.
        for (int i = 0; i < 40; ++i) {
            Image* card = Widgets::CreatePanel("Card" + std::to_string(i), panel->gameObject(), {0, 0}, {210, 120},
                                               Color::FromHex(0x2e4360), 12);
            Widgets::CreateImage("Icon", card->gameObject(), {-70, 20}, {48, 48}, Color::FromHex(0xffcb36))
                ->panel.cornerRadius = 24;
            // 40 visible letters, tags aside.
            Label* label = Widgets::CreateLabel("Name", card->gameObject(), {20, 20}, {120, 60},
                                                "Golden Trout <b>Lv12</b> <color=#7FD8FF>Rare</color> x3, caught day 12", 14);
            labels.push_back(label);
            Button* b = Widgets::CreateButton("Buy", card->gameObject(), {0, -32}, {180, 40}, "Buy 1,250G",
                                              Color::FromHex(0x4f9d45), 20);
            labels.push_back(b->gameObject()->GetComponentInChildren<Label>());
        }
    }
    // How many times the labels have shaped their text so far.
    std::uint64_t Shapes() const {
        std::uint64_t n = 0;
        for (engine::Label* l : labels) n += l->ShapeCount();
        return n;
    }
};

}  // namespace bench
