#pragma once
// Work that platform threads hand to the game: posted from any thread, run on the main thread
// at the start of the next frame, in the order posted.

#include <functional>

namespace engine {

class MainThread {
public:
    static void Post(std::function<void()> fn);
    static void Drain();  // frame loop only
    static bool IsMainThread();
    static void MarkCurrentAsMain();
};

}  // namespace engine
