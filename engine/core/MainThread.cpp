/*
 * Queues callbacks under a mutex and runs them in posting order when the frame loop drains them.
 * Drain swaps the queue into a second list and runs that list unlocked, so a callback can post
 * more work without deadlock.
 */
#include "engine/core/MainThread.h"

#include "engine/core/Log.h"

#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
std::vector<std::function<void()>> g_running;
// Starts as the thread that runs static initialisation; MarkCurrentAsMain replaces it.
std::thread::id g_main = std::this_thread::get_id();
}  // namespace

void MainThread::Post(std::function<void()> fn) {
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(fn));
}

void MainThread::Drain() {
    {
        std::lock_guard lock(g_mutex);
        if (g_queue.empty() || !g_running.empty()) return;  // empty or already draining
        g_running.swap(g_queue);
    }
    // Work posted while this runs (from any thread) waits for the next frame.
    for (auto& fn : g_running) {
        // Caught per task, so one failure neither skips the rest nor leaves g_running filled,
        // which would block later drains.
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error("Main-thread task failed: {}", e.what());
        } catch (...) {
            Log::Error("Main-thread task failed with an unknown exception");
        }
    }
    g_running.clear();
}

bool MainThread::IsMainThread() {
    return std::this_thread::get_id() == g_main;
}
void MainThread::MarkCurrentAsMain() {
    g_main = std::this_thread::get_id();
}

}  // namespace engine
