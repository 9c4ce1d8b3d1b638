/*
 * Keeps the list of enabled canvases, sizes root overlay canvases to the output and supplies the
 * maps from canvas space to screen pixels. Awake prepares a canvas and gives it a serial, and
 * enabling or disabling it edits the shared registry. ForceUpdateCanvases and SortedDrawCanvases
 * then walk that registry for layout and draw order.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/app/HostServices.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
CanvasRegistry& Registry() { return HostServices::Instance().canvases; }
}  // namespace

// The RectTransform has to exist before FitToScreen, which returns early without one.
void Canvas::Awake() {
    gameObject()->GetOrAddComponent<RectTransform>();
    serial_ = ++Registry().nextSerial;
    EventSystem::GetOrCreate("EventSystem");
    if (IsRootCanvas()) FitToScreen();
}

// The search prevents a double entry, which would be laid out and drawn twice.
void Canvas::OnEnable() {
    auto& enabled = Registry().enabled;
    if (std::find(enabled.begin(), enabled.end(), this) == enabled.end()) enabled.push_back(this);
}

void Canvas::OnDisable() { std::erase(Registry().enabled, this); }
void Canvas::OnDestroy() { std::erase(Registry().enabled, this); }

RectTransform* Canvas::Rect() const { return gameObject()->GetComponent<RectTransform>(); }

bool Canvas::IsRootCanvas() const {
    GameObject* p = gameObject()->Parent();
    return !p || !p->GetComponentInParent<Canvas>();
}

// Doesn't stop at the first canvas found: the last one met on the way up is the outermost.
Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (GameObject* p = gameObject()->Parent(); p; p = p->Parent())
        if (auto* c = p->GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::ScaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    TextureSize screen = Renderer::Instance().OutputSize();
    if (screen.width <= 0 || screen.height <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1.0f;
    // Blending logs gives a geometric mean: at 1920x2160 against 1920x1080 the logs are 0 and 1,
    // so a match of 0.5 gives 2^0.5, about 1.41.
    float logW = std::log2(screen.width / referenceResolution.x);
    float logH = std::log2(screen.height / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logW + (logH - logW) * m);
}

// Flips y, as canvas space grows upwards: with a height of 1080, y = 0 maps to 1080 and y = 1080
// to 0.
Affine2 Canvas::OverlayWorldToScreen() {
    float h = static_cast<float>(Renderer::Instance().OutputSize().height);
    return {1, 0, 0, -1, 0, h};
}

Affine2 Canvas::WorldToScreen() const {
    if (renderMode == CanvasRenderMode::WorldSpace) {
        if (Camera* cam = Camera::Main()) {
            CameraView view = cam->View();
            float ppu = view.PixelsPerUnit();
            // The camera's position lands mid-screen: at x = 2 with 100 pixels per unit and a
            // width of 800, world x = 3 maps to 300 + 400 - 200 = 500.
            return {ppu, 0, 0, -ppu, view.screen.width * 0.5f - view.position.x * ppu,
                    view.screen.height * 0.5f + view.position.y * ppu};
        }
    }
    return OverlayWorldToScreen();
}

void Canvas::FitToScreen() {
    if (renderMode != CanvasRenderMode::ScreenSpaceOverlay || !IsRootCanvas()) return;
    RectTransform* rt = Rect();
    if (!rt) return;
    TextureSize screen = Renderer::Instance().OutputSize();
    float s = ScaleFactor();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    // Size times scale gives the screen again: 3840 pixels at s = 2 make 1920 reference pixels.
    rt->sizeDelta = {screen.width / s, screen.height / s};
    GameObject* go = gameObject();
    go->SetLocalRotation(0.0f);
    Vec2 centre{screen.width * 0.5f, screen.height * 0.5f};
    if (go->Parent()) {
        go->SetPosition(centre);
        // Divides out the parent's scale so the overall scale is s: under a parent of 0.5, s = 2
        // needs a local 4. A zero parent scale skips the division.
        Vec2 ps = go->Parent()->LossyScale();
        go->SetLocalScale({ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s});
    } else {
        go->SetLocalPosition(centre);
        go->SetLocalScale({s, s});
    }
}

void Canvas::ForceUpdateCanvases() {
    // Iterates over a copy, because a canvas enabled or disabled during a rebuild changes the
    // registry's vector.
    for (Canvas* c : std::vector<Canvas*>(Registry().enabled)) {
        if (!c->IsAlive() || !c->IsActiveAndEnabled()) continue;
        if (c->IsRootCanvas()) {
            c->FitToScreen();
            LayoutRebuilder::RebuildTree(c->Rect());
        }
    }
}

std::vector<Canvas*> Canvas::SortedDrawCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry().enabled)
        if (c->IsAlive() && c->IsActiveAndEnabled() && (c->IsRootCanvas() || c->overrideSorting)) out.push_back(c);
    // Ties go by Awake order, so disabling and enabling a canvas again doesn't move it among its
    // equals.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->serial_ < b->serial_;
    });
    return out;
}

}  // namespace engine
