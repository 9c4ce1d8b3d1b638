/*
 * Checks that an Engine starts with all the listed process-wide services in their initial state,
 * whatever an earlier engine did to them. Each entry of a table can leave a mark on a service and
 * can tell whether it shows one. The first engine is used to test each service and then mark it,
 * and a second pass makes sure the marks are visible. That engine is destroyed before the second
 * one is made, which must then find every service fresh.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Display.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/WorldPointer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenOverlays.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Cursor.h"
#include "engine/ui/Widgets.h"
#include "tests/support/SceneFixture.h"

namespace engine {
namespace {

// A host service as a test sees it: how to leave a mark on it, and whether it
// shows none.
struct Service {
    // Used in failure messages, and the loop further down compares it with "glyph atlas" to skip
    // that entry, so the two texts must stay the same.
    const char* name;
    std::function<void()> dirty;
    std::function<bool()> fresh;
};

class EngineServicesTest : public ::testing::Test {
protected:
    // Both engines get the same data folder, so a difference between them can't come from their
    // options.
    std::unique_ptr<Engine> Make() {
        EngineOptions o;
        o.dataDir = dir.Path();
        return std::make_unique<Engine>(std::move(o));
    }
    TempDir dir;
    // These members carry what a mark left behind over to the second engine, where the fresh
    // checks need it. Their starting values have to read as "no mark", because each check also
    // runs once before its mark is made.
    ObjectHandle firstObject;
    std::uint64_t firstDrawable = 0;
    TextureId texture = kNoTexture;
    Subscription displayListener;
    int displayCalls = 0;
};

TEST_F(EngineServicesTest, AFreshEngineFindsEveryServiceFresh) {
    // Order matters here: an entry's fresh check in the first engine runs after the marks of all
    // entries above it. An entry whose mark also touches another service must therefore come after
    // that one.
    const std::vector<Service> services = {
        // Before the canvases: their event system adds a drawer of its own.
        {"render system overlay drawers",
         [] { RenderSystem::Instance().AddOverlayDrawer(5, [](Renderer&) {}).Release(); },
         [] { return RenderSystem::Instance().OverlayDrawerCount() == 0; }},
        {"canvases", [] { Widgets::CreateCanvas("Canvas"); },
         [] { return Canvas::SortedDrawCanvases().empty(); }},
        {"cursor",
         [] {
             // Sets both things the check looks at, a custom image and the visibility.
             Cursor::SetCursor(CursorImage{}, {4, 4});
             Cursor::SetVisible(false);
         },
         [] { return !Cursor::IsCustom() && Cursor::Visible(); }},
        {"screen overlays", [] { ScreenOverlays::Instance().vignetteIntensity = 0.6f; },
         [] { return !ScreenOverlays::Instance().VignetteOn(); }},
        {"sorting layers", [] { SortingLayers::Define({"Sky", "Sea"}); },
         [] { return SortingLayers::Names() == std::vector<std::string>{"Background", "Default", "Foreground", "Overlay"}; }},
        {"display",
         [this] {
             displayListener = Display::Changed().Add([this] { ++displayCalls; });
             Display::SetVSync(false);
             Display::SetTargetFrameRate(30);
         },
         [this] {
             // The current display's event must not reach an earlier engine's listener.
             int before = displayCalls;
             // The check raises the event itself. If the listener from the first engine were still
             // attached, the count would rise and give it away.
             Display::Changed().Invoke();
             return Display::VSync() && Display::TargetFrameRate() == Display::kNoTargetFrameRate &&
                    displayCalls == before;
         }},
        {"log file", [this] { Log::SetFile(dir.Path() + "/dirty.log"); }, [] { return Log::FilePath().empty(); }},
        {"culture", [] { Culture::SetCurrent(*Culture::FromName("de-DE")); },
         [] { return Culture::Instance().name == "en-US"; }},
        {"headless screen", [] { Screen::SetResolution(1280, 720, FullScreenMode::Windowed); },
         [] { return Screen::GetFullScreenMode() == FullScreenMode::FullScreenWindow; }},
        {"colliders", [] { World::Instance().CreateObject("hit")->AddComponent<BoxCollider2D>(); },
         [] { return Collider2D::Registered().empty(); }},
        {"world pointer", [] { WorldPointer::SetBlockedQuery([] { return true; }); },
         [] { return !WorldPointer::IsBlocked(); }},
        {"object handles", [this] { firstObject = World::Instance().CreateObject("kept")->Handle(); },
         [this] {
             // New objects until one takes the old one's slot: the old handle still finds nothing.
             for (int i = 0; i < 10000 && World::Instance().CreateObject("new")->Handle().slot < firstObject.slot; ++i) {
             }
             // Before an object is kept, the handle is still an empty one, which also finds
             // nothing, so the check holds in the first engine as well.
             return !firstObject.IsAlive();
         }},
        {"drawable order",
         [this] {
             // Remembers the number the first engine gave to this drawable. In the second engine
             // the next drawable must get the same number, which shows that the count has begun
             // again.
             firstDrawable = World::Instance().CreateObject("a")->AddComponent<SpriteRenderer>()->Sequence();
             World::Instance().CreateObject("b")->AddComponent<SpriteRenderer>();
         },
         [this] {
             // 0 means that no number has been remembered yet. After the mark, "c" gets a later
             // number than "a" in the same engine, so the mark shows.
             return firstDrawable == 0 ||
                    World::Instance().CreateObject("c")->AddComponent<SpriteRenderer>()->Sequence() == firstDrawable;
         }},
        {"null renderer textures",
         [this] {
             // One pixel of four bytes is enough, since the entry needs a texture id and not an
             // image. In the second engine that id must be unknown.
             std::uint8_t pixel[4] = {255, 255, 255, 255};
             texture = Renderer::Instance().CreateTexture(1, 1, pixel);
         },
         [this] { return texture == kNoTexture || !Renderer::Instance().HasTexture(texture); }},
        {"glyph atlas", [] { GlyphAtlas::Instance().Glyph(U'A', FontFace::Regular, 24.0f); },
         [] { return GlyphAtlas::Instance().GlyphCount() == 0; }},
    };

    {
        // Lives in a block of its own, so that its destructor has run before the second engine is
        // made.
        auto first = Make();
        for (const Service& s : services) {
            // Checked straight before the mark, so an entry that fails in an untouched engine is
            // not blamed on the first engine's leftovers below.
            EXPECT_TRUE(s.fresh()) << s.name << " is not fresh in the first engine";
            s.dirty();
        }
        for (const Service& s : services) {
            // Without a font the request for a glyph may leave no mark to look for, so the entry
            // is passed over instead of failing on such a machine.
            if (std::string(s.name) == "glyph atlas" && !GlyphAtlas::Instance().HasFont()) continue;
            EXPECT_FALSE(s.fresh()) << s.name << ": the mark does not show, so the check below proves nothing";
        }
    }
    auto second = Make();
    // The marks are not made again, so any entry that is not fresh here was carried over.
    for (const Service& s : services) EXPECT_TRUE(s.fresh()) << s.name << " kept the first engine's state";
}

}  // namespace
}  // namespace engine
