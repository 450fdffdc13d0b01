/*
 * Keeps a chosen index into a list of options, mirrors it in a caption, and builds the open list
 * from scratch each time it is shown. Show creates a blocker under the topmost canvas and a list
 * under the control; a click on an item goes through Choose, which closes both and then sets the
 * value. A value changed while the list is open reaches the caption but not the items already
 * built.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr int kListSortingOrder = 30000;  // above every screen of the game

RectTransform* AddRect(GameObject* go) {
    RectTransform* rt = go->GetComponent<RectTransform>();
    return rt ? rt : go->AddComponent<RectTransform>();
}

}  // namespace

void Dropdown::OptionData::Reflect(Fields& f) {
    f("text", text);
    f("image", image);
}

// std::clamp needs an upper bound that is not below the lower one, so an empty list, whose last
// index would be -1, answers 0.
int Dropdown::Clamp(int v) const {
    return options.empty() ? 0 : std::clamp(v, 0, int(options.size()) - 1);
}

// Compares after clamping: with 3 options and value 2, asking for 9 stores 2 again and raises
// nothing.
void Dropdown::SetValue(int v) {
    const int before = value_;
    SetValueWithoutNotify(v);
    if (value_ != before) onValueChanged.Raise(value_);
}

void Dropdown::SetValueWithoutNotify(int v) {
    value_ = Clamp(v);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back(OptionData{t, {}});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // options is public and can shrink without value_ following, so the index is clamped again
    // here.
    const OptionData* o = options.empty() ? nullptr : &options[size_t(Clamp(value_))];
    if (Text* t = captionText.Get()) t->text = o ? o->text : std::string();
    if (Image* img = captionImage.Get()) {
        img->sprite = o ? o->image : std::string();
        img->SetEnabled(!img->sprite.empty());
    }
}

void Dropdown::Show() {
    if (IsExpanded() || !IsInteractable() || options.empty()) return;
    Canvas* root = nullptr;
    // Does not stop at the first match: the last one kept is the outermost enabled canvas, which
    // the blocker must fill.
    for (Transform* t = &transform(); t; t = t->Parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
    if (!root) return;

    // The blocker covers the whole canvas, just under the list.
    GameObject* blocker = GameObject::Create("Blocker", &root->transform());
    AddRect(blocker)->StretchToParent();
    Canvas* bc = blocker->AddComponent<Canvas>();
    bc->overrideSorting = true;
    bc->sortingOrder = kListSortingOrder - 1;
    // Fully transparent, yet still a raycast target, so it catches clicks without dimming the
    // screen.
    blocker->AddComponent<Image>()->color = Color{0.f, 0.f, 0.f, 0.f};
    blocker->AddComponent<Button>()->onClick.Add(this, &Dropdown::Hide);
    blocker_ = blocker;

    GameObject* list = GameObject::Create("Dropdown List", &transform());
    RectTransform* lr = AddRect(list);
    // Anchored to the control's bottom edge with the pivot at its own top, the list hangs below at
    // the control's width; 5 options of 80 make it 400 high.
    lr->anchorMin = Vec2(0.f, 0.f);
    lr->anchorMax = Vec2(1.f, 0.f);
    lr->pivot = Vec2(0.5f, 1.f);
    lr->anchoredPosition = Vec2(0.f);
    lr->sizeDelta = Vec2(0.f, itemHeight * float(options.size()));
    Canvas* lc = list->AddComponent<Canvas>();
    lc->overrideSorting = true;
    lc->sortingOrder = kListSortingOrder;
    list->AddComponent<Image>()->color = listColor;
    list_ = list;

    items_.clear();
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item = GameObject::Create("Item " + std::to_string(i) + ": " + options[i].text, &list->transform());
        AddRect(item)->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, itemHeight * float(i), itemHeight);
        RectTransform* ir = item->GetComponent<RectTransform>();
        ir->anchorMin.x = 0.f;
        ir->anchorMax.x = 1.f;
        ir->sizeDelta.x = 0.f;
        ir->anchoredPosition.x = 0.f;
        item->AddComponent<Image>()->color = int(i) == value_ ? selectedItemColor : itemColor;
        const int index = int(i);
        // The click reaches its dropdown through a Ref and carries the index by value, as the loop
        // variable is gone by then.
        Ref<Dropdown> self = this;
        item->AddComponent<Button>()->onClick.Add(
            [self, index] {
                if (self) self->Choose(index);
            },
            this);
        GameObject* label = GameObject::Create("Item Label", &item->transform());
        AddRect(label)->StretchToParent();
        Text* t = label->AddComponent<Text>();
        t->text = options[i].text;
        t->fontSize = itemFontSize;
        t->color = itemTextColor;
        t->alignment = TextAnchor::MiddleCenter;
        t->raycastTarget = false;
        items_.push_back(item);
    }
}

void Dropdown::Hide() {
    if (GameObject* l = list_.Get()) Destroy(l);
    if (GameObject* b = blocker_.Get()) Destroy(b);
    // Gone now, not at the end of the frame: a second click in the same frame opens afresh.
    if (GameObject* l = list_.Get()) l->SetActive(false);
    if (GameObject* b = blocker_.Get()) b->SetActive(false);
    list_ = nullptr;
    blocker_ = nullptr;
    items_.clear();
}

GameObject* Dropdown::ItemAt(int index) const {
    return index >= 0 && size_t(index) < items_.size() ? items_[size_t(index)].Get() : nullptr;
}

// Closing first lets onValueChanged listeners find the list already closed. Picking the current
// option closes it without an event.
void Dropdown::Choose(int index) {
    Hide();
    SetValue(index);
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::UiRefresh() {
    Selectable::UiRefresh();
    RefreshShownValue();
}

// The blocker hangs under the root canvas, not under this object, so it would stay and swallow
// clicks if not removed here.
void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::Reflect(Fields& f) {
    Selectable::Reflect(f);
    f("options", options);
    f("captionText", captionText);
    f("captionImage", captionImage);
    f("itemHeight", itemHeight);
    f("itemFontSize", itemFontSize);
    f("listColor", listColor);
    f("itemColor", itemColor);
    f("selectedItemColor", selectedItemColor);
    f("itemTextColor", itemTextColor);
    f("value", value_);
    // A stored value may lie beyond the stored options; it is pulled into range without raising
    // onValueChanged.
    if (f.Reading()) value_ = Clamp(value_);
}

}  // namespace engine
