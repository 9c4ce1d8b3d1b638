#include "ui/Badge.h"

#include "engine/object/Object.h"
#include "engine/tween/Tweens.h"

namespace {
// The shrink is keyed apart from the badge's other tweens (its pulse), so a
// hide can tell that it is already on its way out.
const void* HideKey(const engine::GameObject* badge) { return reinterpret_cast<const char*>(badge) + 1; }
}  // namespace

void SetBadgeShown(engine::GameObject* badge, bool shown) {
    if (!badge) return;
    if (shown) {
        engine::Tweens::Kill(HideKey(badge));
        if (!badge->ActiveSelf()) badge->SetActive(true);
        badge->SetLocalScale({1.0f, 1.0f});
        return;
    }
    if (!badge->ActiveSelf()) return;
    // Money events arrive every tenth of a second; restarting the shrink each
    // time would keep the badge from ever leaving.
    if (engine::Tweens::IsTweening(HideKey(badge))) return;
    engine::Tweens::Kill(badge);
    engine::Ref<engine::GameObject> ref(badge);
    engine::Tweens::Scale(badge, 0.0f, 0.3f)
        .SetEase(engine::Ease::InBack)
        .SetTarget(HideKey(badge))
        .OnComplete([ref] {
            if (engine::GameObject* go = ref.Get()) {
                go->SetActive(false);
                go->SetLocalScale({1.0f, 1.0f});
            }
        });
}
