#pragma once
// The host services of one engine, in the order they are created (destroyed
// in reverse). Engine owns one and makes it current for its whole life; the
// static facades (Log, Cursor, Display, Screen, SortingLayers, ...) reach
// Instance(). Code that runs with no engine at all (plain unit tests of
// formatting or layout, the start-up before the engine) gets one detached set
// that lives as long as the process.
#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/app/Display.h"
#include "engine/log/Log.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/WorldPointer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/QualityLevels.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenOverlays.h"
#include "engine/render/SortingLayers.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Cursor.h"
#include "engine/ui/UIRenderer.h"

namespace engine {

struct HostServices {
    HostServices();
    ~HostServices();
    HostServices(const HostServices&) = delete;
    HostServices& operator=(const HostServices&) = delete;

    static HostServices& Instance() {
        HostServices* current = current_.load(std::memory_order_acquire);
        return current ? *current : Detached();
    }
    // Engine only: null goes back to the detached set.
    static void MakeCurrent(HostServices* services) { current_.store(services, std::memory_order_release); }

    LogSettings log;
    ObjectSlots objects;
    Culture culture;
    NullRenderer nullRenderer;  // stands in while no backend renderer is installed
    ScreenState screen;
    QualityState quality;
    DisplayState display;
    SortingLayerState sortingLayers;
    ScreenOverlays overlays;
    RenderSystem renderSystem;
    GlyphAtlas glyphs;
    CursorState cursor;
    CanvasRegistry canvases;
    UIRendererState uiRenderer;
    ColliderRegistry colliders;
    WorldPointerState worldPointer;
    // Every camera that has woken and is not destroyed, for Camera::Main.
    std::vector<ObjectHandle> cameras;

private:
    static HostServices& Detached();
    // Atomic: worker threads (audio, drawing bands) log while an engine comes or goes.
    inline static std::atomic<HostServices*> current_{nullptr};
};

}  // namespace engine
