/*
 * Plays a one-shot sequence from Start: fade in, click, pause, fade out while drifting up, then
 * destroy the object. With the default durations it lasts 0.15 + 0.1 + 0.1 + 0.2 + 0.5 = 1.05
 * seconds.
 */
#include "fishing/AutoClickVFX.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void AutoClickVFX::Start() {
    engine::GameObject* go = gameObject();
    engine::Image* image = go->GetComponent<engine::Image>();
    if (image && idleSprite.Valid()) image->sprite = idleSprite;
    engine::CanvasGroup* group = go->GetOrAddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.0f);
    engine::Ref<engine::Image> img(image);
    engine::Sprite idle = idleSprite, click = clickSprite;
    // Makes a callback that keeps the current sprite when the given one is not valid or the image
    // is gone.
    auto swap = [img](const engine::Sprite& s) {
        return [img, s] { if (img && s.Valid()) img->sprite = s; };
    };
    engine::Sequence seq = engine::Tweens::Sequence();
    seq.Append(engine::Tweens::Fade(group, 1.0f, fadeInDuration))
        .AppendCallback(swap(click))
        .Append(engine::Tweens::Scale(go, clickScale, clickDuration))
        .AppendCallback(swap(idle))
        .Append(engine::Tweens::Scale(go, 1.0f, clickDuration))
        .AppendInterval(fadeOutDelay)
        .Append(engine::Tweens::Fade(group, 0.0f, fadeOutDuration));
    // Join runs the drift alongside the step appended last, so it must directly follow the final
    // fade. The end height is fixed here at Start: from y 40 it is 50 by default.
    if (engine::RectTransform* rect = engine::RectTransform::Of(go))
        seq.Join(engine::Tweens::AnchorMoveY(rect, rect->AnchoredPosition().y + fadeOutMoveAmount, fadeOutDuration));
    engine::Ref<engine::GameObject> self(go);
    seq.SetLink(go->Handle()).OnComplete([self] { if (self) engine::Object::Destroy(self.Get()); });
}
