/*
 * Pairs each component class of the services, and the audio clip asset type, with the string that
 * content files know it by.
 */
#include "services/ServicesClasses.h"

#include "engine/assets/ClassRegistry.h"
#include "engine/audio/AudioClip.h"
#include "services/AudioManager.h"
#include "services/AudioPlayer.h"
#include "services/ObjectPoolingManager.h"
#include "services/Poolable.h"
#include "services/Utilities.h"
#include "services/VibrateManager.h"

namespace game {

void RegisterServicesClasses() {
    using engine::ClassRegistry;
    // Sound clips are data assets the sound calls name by address.
    ClassRegistry::Register<engine::AudioClip>("AudioClip");

    ClassRegistry::Register<ObjectPoolingManager>("ObjectPoolingManager");
    // For the classes from Poolable and Utilities, the string here is the same one ClassName
    // returns. Rename both together, along with the content that uses the name, or the lookup by
    // name no longer finds the class.
    ClassRegistry::Register<Poolable>("Poolable");
    ClassRegistry::Register<DisableAfterTime>("DisableAfterTime");
    ClassRegistry::Register<TriggerEnterHelper>("TriggerEnterHelper");
    ClassRegistry::Register<MaterialFader>("MaterialFader");
    ClassRegistry::Register<UnlitParticleMaterialFader>("UnlitParticleMaterialFader");
    ClassRegistry::Register<SmokeScroller>("SmokeScroller");
    ClassRegistry::Register<AudioManager>("AudioManager");
    ClassRegistry::Register<AudioPlayer>("AudioPlayer");
    ClassRegistry::Register<VibrateManager>("VibrateManager");
}

}  // namespace game
