#pragma once
// What the game asks of the device: its unique identifier and whether the internet is reachable.

#include <string>

namespace engine {

class Device {
public:
    // Stable per machine and user: a hash of the machine's id with the user's, so the raw
    // machine id never leaves the device. Tests and tools may set their own.
    static const std::string& UniqueIdentifier();
    static void SetUniqueIdentifier(std::string id);

    // A desktop has no cheap reachability test: it counts as reachable, and a request without a
    // network fails fast on its own. Tests switch it off.
    static bool InternetReachable();
    static void SetInternetReachable(bool reachable);
};

}  // namespace engine
