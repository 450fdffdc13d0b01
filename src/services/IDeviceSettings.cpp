/*
 * Holds one global settings pointer, and optionally a handle to the object whose life bounds it.
 */
#include "services/IDeviceSettings.h"

namespace game {

namespace {
IDeviceSettings* g_settings = nullptr;
engine::ObjectHandle g_owner;
bool g_owned = false;
}  // namespace

IDeviceSettings* IDeviceSettings::Current() {
    // Settings provided without an owner skip this check and stay until they are withdrawn or
    // replaced.
    if (g_owned && !g_owner.Alive()) {
        g_settings = nullptr;
        g_owned = false;
    }
    return g_settings;
}

void IDeviceSettings::Provide(IDeviceSettings* settings, const Object* owner) {
    g_settings = settings;
    g_owned = settings && owner;
    g_owner = g_owned ? owner->Handle() : engine::ObjectHandle{};
}

void IDeviceSettings::Withdraw(const IDeviceSettings* settings) {
    if (settings && g_settings == settings) Provide(nullptr);
}

}  // namespace game
