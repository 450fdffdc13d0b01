/*
 * Ties the content name "Server" to the Server component class.
 */
#include "profile/ProfileClasses.h"

#include "engine/assets/ClassRegistry.h"
#include "profile/Server.h"

namespace game {

void RegisterProfileClasses() {
    engine::ClassRegistry::Register<Server>("Server");
}

}  // namespace game
