/*
 * Derives an identifier for this machine and user on first request and keeps it for the life of
 * the process. The getter and the setter share one cached string under a mutex, and an id set
 * beforehand suppresses the derivation.
 */
#include "engine/platform/Device.h"

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <mutex>
#include <random>

#include <fmt/format.h>

namespace engine {

namespace {

std::mutex g_mutex;
std::string g_id;

// FNV-1a, twice with different offsets: enough to hide the machine id, not a secret.
std::string Digest(const std::string& text) {
    uint64_t a = 1469598103934665603ull, b = 1099511628211ull * 31;
    for (unsigned char c : text) {
        a = (a ^ c) * 1099511628211ull;
        b = (b ^ c) * 1099511628211ull + 0x9e3779b97f4a7c15ull;
    }
    // Zero padding keeps the result at 32 hex digits.
    return fmt::format("{:016x}{:016x}", a, b);
}

}  // namespace

const std::string& Device::UniqueIdentifier() {
    std::lock_guard lock(g_mutex);
    if (g_id.empty()) {
        std::string machine;
        std::ifstream in("/etc/machine-id");
        std::getline(in, machine);
        // Without a readable machine id a random number stands in, so the identifier then differs
        // between runs.
        if (machine.empty()) machine = fmt::format("{:x}", std::random_device{}());
        g_id = Digest("overhawk:" + machine + ":" + std::to_string(getuid()));
    }
    return g_id;
}

void Device::SetUniqueIdentifier(std::string id) {
    std::lock_guard lock(g_mutex);
    // An empty id makes the next UniqueIdentifier() derive one again.
    g_id = std::move(id);
}

}  // namespace engine
