#pragma once
// What the sound and vibration services read of the player's device settings. The settings
// service implements it and provides itself when it takes its slot; until one does, there is
// no settings service.

#include "Common.h"

namespace game {

class IDeviceSettings {
public:
    virtual ~IDeviceSettings() = default;

    virtual bool IsMenuMusicOn() const = 0;     // music in the main menu
    virtual bool IsMissionMusicOn() const = 0;  // music in every other scene
    virtual bool IsSfxOn() const = 0;
    virtual VibrateMode GetVibrateMode() const = 0;

    // The settings in use, or null. One provided with an owner reads null once the owner is
    // destroyed, so a service that dies without withdrawing leaves no dangling pointer.
    static IDeviceSettings* Current();
    static void Provide(IDeviceSettings* settings, const Object* owner = nullptr);
    // Only the settings in use are withdrawn.
    static void Withdraw(const IDeviceSettings* settings);
};

}  // namespace game
