#pragma once
// Turns the platform's pointers (engine/core/Screen.h) into UI events, once per frame in the
// Input phase: hover enter/exit (the mouse; touches only while down), press, release, click,
// drag with a threshold, and the selection (the focused control, e.g. an input field, which
// also takes the typed text). See PointerEvents.h for who receives what.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

class EventSystem {
public:
    // Off: pointers are ignored (the frame's UI pass still runs).
    static inline bool enabled = true;
    // False where nothing is drawn (headless): the frame then lays the UI out only for
    // pointers there are, and UiRaycast and drawing lay out what they look at themselves.
    static inline bool layoutEveryFrame = true;
    // Pixels a pointer must move before a drag starts.
    static inline float pixelDragThreshold = 10.f;

    static GameObject* currentSelected();
    static void SetSelected(GameObject* object);
    // The pointer is over a raycast target of a screen-space canvas (as of this frame's pass).
    static bool IsPointerOverGameObject(int pointerId);

    static void Process();

private:
    struct Record;
    static std::vector<Record>& Records();
    static Record& RecordFor(int id);
    static void Press(Record& r, GameObject* hit);
    static void Move(Record& r);
    static void Release(Record& r, GameObject* hit);
    static void EnterExit(Record& r, GameObject* hit);
    static void FeedText();
};

}  // namespace engine
