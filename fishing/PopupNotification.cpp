/*
 * Animates one floating text from Setup until it destroys its own object.
 */
#include "fishing/PopupNotification.h"

#include <algorithm>

#include "engine/time/Time.h"

void PopupNotification::Setup(const std::string& text, engine::Color color) {
    label.SetText(text);
    label.SetColor(color);
    startColor_ = color;
    // Two running animations would lift the text twice as fast, and the older would remove it
    // early.
    StopRoutine(routine_);
    routine_ = StartRoutine(Animate());
}

engine::Routine PopupNotification::Animate() {
    float t = 0.0f;
    while (true) {
        co_await engine::NextFrame();
        float dt = engine::Time::DeltaTime();
        engine::GameObject* go = gameObject();
        go->SetLocalPosition(go->LocalPosition() + engine::Vec2{0.0f, floatSpeed * dt});
        t += dt;
        // Checked before the division, so a fadeDuration of zero ends here. At 0.75 of 1.5 seconds
        // half the starting alpha is left.
        if (t >= fadeDuration) break;
        float fade = std::clamp(t / fadeDuration, 0.0f, 1.0f);
        label.SetColor(startColor_.WithAlpha(startColor_.a * (1.0f - fade)));
    }
    engine::Object::Destroy(gameObject());
}
