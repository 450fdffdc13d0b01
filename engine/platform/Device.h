#pragma once
// The device's unique identifier (reachability is the network's: Network::InternetReachable).

#include <string>

namespace engine {

class Device {
public:
    // Stable per machine and user: a hash of the machine's id with the user's, so the raw
    // machine id never leaves the device. Tests and tools may set their own.
    static const std::string& UniqueIdentifier();
    static void SetUniqueIdentifier(std::string id);
};

}  // namespace engine
