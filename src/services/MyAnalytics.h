#pragma once
// The game's analytics: every report goes to a local event log (JSON lines in the save folder,
// rotated) and, in batches, to the back end. Attribution event identifiers and the install
// store are settings (config/analytics.conf beside the content, JSON). Every operation writes a debug line.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Common.h"
#include "protocol/BackendRecords.h"

namespace game {

enum class ProgressionStatus { Start, Complete, Fail };

struct AnalyticsSettings {
    std::string launchEventId;
    std::string firstAppOpenEventId;
    std::string guideStartedEventId;
    std::string guideCompletedEventId;
    std::string installStore;
    size_t batchSize = 20;
    size_t logRotateBytes = 1u << 20;
};

class MyAnalytics {
public:
    using Attributes = std::map<std::string, std::string>;

    // Reads the settings (a missing or broken file is reported, naming file and field, and the
    // identifiers stay empty) and subscribes to the profile's reports. Before the profile loads.
    static bool Install(const std::string& settingsFile);
    static void Uninstall();
    static const AnalyticsSettings& Settings();

    static void LogProgression(ProgressionStatus progressionStatus, int LevelNumber);
    static void EarnResource(ResourceCurrency resourceCurrency, int Amount, ResourceType resourceType,
                             const std::string& ResourceName);
    static void SpendResource(ResourceCurrency resourceCurrency, int Amount, ResourceType resourceType,
                              const std::string& ResourceName);
    static void SetUserId(const std::string& userId);
    static void LogOnLaunchEvents();
    static void OnFirstAppOpen();
    static void SetUserInstallStore();
    static void LogOnGuideStartEvents(const Attributes& attributes);
    static void LogOnGuideCompleteEvents(const Attributes& attributes);

    // Sends the events not yet sent to the back end (when there is a live client). Called when
    // a batch is full and at exit; a failed batch is kept for the next one.
    static void Flush();
    // Reports kept for the back end (bounded; the oldest go first).
    static size_t Pending();
    // The local event log in use ("" when saves are kept in memory).
    static std::string LogPath();
};

const char* ToString(ResourceCurrency c);
const char* ToString(ResourceType t);
const char* ToString(ProgressionStatus s);

}  // namespace game
