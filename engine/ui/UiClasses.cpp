/*
 * Fills the class registry with the UI components, pairing a C++ type with the string that content
 * uses to ask for it. The whole job is one function with one call per class, and it keeps no state
 * of its own. Graphic and Selectable, the bases of Text and Toggle, are registered as classes in
 * their own right. A new component needs its header here and a line in the list.
 */
#include "engine/ui/UiClasses.h"

#include "engine/assets/ClassRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/FocusFrame.h"
#include "engine/ui/HideOnTouch.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

// The strings are written by hand and not derived from the types, so a misspelt one still
// compiles. For Text and Toggle the string equals what ClassName() returns; keep the two alike
// when a class is renamed.
void RegisterUiClasses() {
    ClassRegistry::Register<RectTransform>("RectTransform");
    ClassRegistry::Register<Canvas>("Canvas");
    ClassRegistry::Register<CanvasScaler>("CanvasScaler");
    ClassRegistry::Register<CanvasGroup>("CanvasGroup");
    ClassRegistry::Register<Graphic>("Graphic");
    ClassRegistry::Register<Image>("Image");
    ClassRegistry::Register<Text>("Text");
    ClassRegistry::Register<Selectable>("Selectable");
    ClassRegistry::Register<Button>("Button");
    ClassRegistry::Register<Toggle>("Toggle");
    ClassRegistry::Register<Slider>("Slider");
    ClassRegistry::Register<Dropdown>("Dropdown");
    ClassRegistry::Register<InputField>("InputField");
    ClassRegistry::Register<ScrollRect>("ScrollRect");
    ClassRegistry::Register<EventTrigger>("EventTrigger");
    ClassRegistry::Register<LayoutGroup>("LayoutGroup");
    ClassRegistry::Register<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup");
    ClassRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ClassRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ClassRegistry::Register<LayoutElement>("LayoutElement");
    ClassRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
    ClassRegistry::Register<SafeArea>("SafeArea");
    ClassRegistry::Register<FocusFrame>("FocusFrame");
    ClassRegistry::Register<HideOnTouch>("HideOnTouch");
}

}  // namespace engine
