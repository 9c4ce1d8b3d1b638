#pragma once
// A drop-down choice. A click opens a list of the options under the widget
// (above it when there is no room below) on top of every canvas; clicking an
// option selects it and closes the list, clicking anywhere else or Escape
// closes it unchanged. SetValueWithoutNotify selects without raising
// onValueChanged, for code that shows a stored setting.
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Label;
class Image;
class GameObject;

class Dropdown : public Selectable, public IPointerClickHandler, public ICancelHandler {
public:
    struct OptionData {
        std::string text;
        Sprite image;
    };
    std::vector<OptionData> options;
    Label* captionText = nullptr;
    Image* captionImage = nullptr;
    Event<int> onValueChanged;

    // How the list looks.
    float itemHeight = 52.0f;
    float maxListHeight = 420.0f;
    float listFontSize = 28.0f;
    Color listColor = Color::FromHex(0x24344a);
    Color itemColor = Color::FromHex(0x2e4360);
    Color itemSelectedColor = Color::FromHex(0x3f6a96);
    Color textColor = Color::FromHex(0xf4efe2);
    static constexpr int kListSortingOrder = 30000;

    int Value() const { return value_; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    // Writes the selected option into the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const;
    // The list's option buttons while it is open (tests click them).
    GameObject* ListObject() const;

    void OnPointerClick(PointerEventData& e) override;
    void OnCancel() override { Hide(); }
    void OnDisable() override;
    void OnEnable() override;

private:
    void Select(int index, bool notify);
    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

}  // namespace engine
