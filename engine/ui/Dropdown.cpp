/*
 * Keeps a selected index into the options, mirrors it in the caption and builds the open list from
 * scratch on each Show. The list and a click catcher below it are separate canvases under the root
 * canvas, held by list_ and blocker_; Hide destroys both. Choosing an item goes through SetValue
 * and then Hide, so listeners hear of the change before the list closes.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/object/World.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace engine {

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    // The list hangs under the root canvas, not under this widget, so it would stay on screen if
    // it were not closed here.
    Hide();
    Selectable::OnDisable();
}

// Clamps the index to the options: with three of them, 7 selects 2 and -1 selects 0. The value and
// caption are updated before the event, so a listener reads the new state; choosing the current
// value again raises nothing.
void Dropdown::Select(int index, bool notify) {
    if (options.empty()) index = 0;
    else index = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    bool changed = index != value_;
    value_ = index;
    RefreshShownValue();
    if (notify && changed) onValueChanged.Invoke(value_);
}

void Dropdown::SetValue(int index) { Select(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Select(index, false); }

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t, {}});
    RefreshShownValue();
}

// Resets the selection to 0 without raising onValueChanged.
void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    bool has = value_ >= 0 && value_ < static_cast<int>(options.size());
    if (captionText && captionText->IsAlive()) captionText->SetText(has ? options[value_].text : "");
    if (captionImage && captionImage->IsAlive()) {
        captionImage->sprite = has ? options[value_].image : Sprite{};
        // An option without a picture turns the caption image off, so no blank image is left
        // showing.
        captionImage->SetEnabled(captionImage->sprite.Valid());
    }
}

bool Dropdown::IsExpanded() const { return list_.IsAlive(); }
GameObject* Dropdown::ListObject() const { return list_.Get(); }

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != MouseButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}

// Can be called when nothing is open. Resetting the refs makes IsExpanded false at once, so a Show
// straight after builds a new list.
void Dropdown::Hide() {
    if (GameObject* l = list_.Get()) Object::Destroy(l);
    if (GameObject* b = blocker_.Get()) Object::Destroy(b);
    list_.Reset();
    blocker_.Reset();
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty()) return;
    Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
    RectTransform* self = gameObject()->GetComponent<RectTransform>();
    if (!root || !self) return;
    World& world = World::Instance();
    GameObject* rootGo = root->gameObject();

    // A screen-wide catcher under the list: a click beside the list closes it.
    GameObject* blocker = world.CreateObject("Dropdown Blocker", rootGo);
    auto* bc = blocker->AddComponent<Canvas>();
    bc->overrideSorting = true;
    // One below the list, so the catcher covers the other canvases of lower order but not the
    // items.
    bc->sortingOrder = kListSortingOrder - 1;
    // The negative inset stretches the catcher far past the root's edges.
    blocker->GetComponent<RectTransform>()->Stretch(-4000.0f);
    auto* shade = blocker->AddComponent<Image>();
    // The image is there to be hit, not seen.
    shade->color = Color::Clear();
    auto* close = blocker->AddComponent<Button>();
    close->transition = SelectableTransition::None;
    Ref<Dropdown> me(this);
    close->onClick.Add(blocker->Handle(), [me] {
        if (me) me->Hide();
    }).Release();
    blocker_ = Ref<GameObject>(blocker);

    // Where the dropdown's bottom-left corner is in the root canvas.
    Vec2 corners[4];
    self->GetWorldCorners(corners);
    RectTransform* rootRt = root->Rect();
    // World corners are mapped into the root canvas's own space, since the list is placed as its
    // child.
    Affine2 toRoot = rootRt->LocalToWorld().Inverse();
    Vec2 bottomLeft = toRoot.Apply(corners[0]), topLeft = toRoot.Apply(corners[1]);
    float width = std::max(self->Width(), 160.0f);
    float padding = 6.0f;
    // At the default sizes, 5 options need 5 * 52 + 12 = 272; 10 need 532, which is cut to 420,
    // and the rest scrolls.
    float contentHeight = itemHeight * options.size() + padding * 2;
    float height = std::min(contentHeight, maxListHeight);
    Rect rootRect = rootRt->GetRect();
    // Opens upward only if the list overruns the bottom and fits above; when neither side has room
    // it stays below.
    bool above = bottomLeft.y - height < rootRect.y && topLeft.y + height <= rootRect.y + rootRect.h;

    GameObject* list = world.CreateObject("Dropdown List", rootGo);
    auto* lc = list->AddComponent<Canvas>();
    lc->overrideSorting = true;
    lc->sortingOrder = kListSortingOrder;
    auto* lrt = list->GetComponent<RectTransform>();
    lrt->anchorMin = lrt->anchorMax = {0.5f, 0.5f};
    // The pivot is the list's corner nearest the widget, so the list grows away from it, with a
    // gap of 4 units.
    lrt->pivot = above ? Vec2{0.0f, 0.0f} : Vec2{0.0f, 1.0f};
    lrt->sizeDelta = {width, height};
    lrt->SetAnchoredPosition(above ? topLeft + Vec2{0, 4} : bottomLeft - Vec2{0, 4});
    auto* panel = list->AddComponent<Image>();
    panel->color = listColor;
    panel->panel.cornerRadius = 12.0f;
    panel->panel.borderWidth = 2.0f;
    panel->panel.borderColor = Color(1, 1, 1, 0.12f);
    auto* shadow = list->AddComponent<Shadow>();
    shadow->effectColor = Color(0, 0, 0, 0.35f);
    shadow->effectDistance = {0, -6};
    shadow->softness = 14.0f;
    list_ = Ref<GameObject>(list);

    GameObject* viewport = world.CreateObject("Viewport", list);
    auto* vrt = viewport->AddComponent<RectTransform>();
    vrt->Stretch(padding);
    viewport->AddComponent<RectMask>();
    GameObject* content = world.CreateObject("Content", viewport);
    auto* crt = content->AddComponent<RectTransform>();
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1.0f};
    // The items' height without padding, which the viewport's inset has already taken off: 5
    // default options give 260, just what is left of 272, so a short list has nothing to scroll.
    crt->sizeDelta = {0, itemHeight * options.size()};
    crt->SetAnchoredPosition({0, 0});
    auto* scroll = list->AddComponent<ScrollView>();
    scroll->viewport = vrt;
    scroll->content = crt;
    scroll->horizontal = false;
    scroll->movementType = ScrollMovement::Clamped;

    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        GameObject* item = world.CreateObject("Item " + std::to_string(i) + ": " + options[i].text, content);
        auto* irt = item->AddComponent<RectTransform>();
        irt->anchorMin = {0, 1};
        irt->anchorMax = {1, 1};
        irt->pivot = {0.5f, 1.0f};
        // Rows are spaced by itemHeight but are 4 shorter, which leaves the gap between them. At
        // 52, item 2 starts 104 below the top and is 48 tall.
        irt->sizeDelta = {0, itemHeight - 4};
        irt->SetAnchoredPosition({0, -itemHeight * i});
        auto* bg = item->AddComponent<Image>();
        // Colours and texts are fixed as the list is built; options changed while it is open show
        // up at the next Show.
        bg->color = i == value_ ? itemSelectedColor : itemColor;
        bg->panel.cornerRadius = 8.0f;
        auto* button = item->AddComponent<Button>();
        button->colors.highlightedColor = Color(1.15f, 1.15f, 1.2f, 1.0f);
        // The index is captured by value, and the Ref is tested first because the dropdown may be
        // gone by the time of the click.
        button->onClick.Add(item->Handle(), [me, i] {
            if (!me) return;
            me->SetValue(i);
            me->Hide();
        }).Release();
        GameObject* text = world.CreateObject("Text", item);
        auto* label = text->AddComponent<Label>();
        auto* trt = text->GetComponent<RectTransform>();
        trt->Stretch(0);
        // With stretched anchors this makes the label 32 narrower than its row, 16 on each side.
        trt->sizeDelta = {-32, 0};
        label->SetText(options[i].text);
        label->fontSize = listFontSize;
        label->color = textColor;
        label->alignment = TextAnchor::MiddleLeft;
        label->wordWrap = false;
        label->overflow = TextOverflow::Ellipsis;
    }
}

}  // namespace engine
