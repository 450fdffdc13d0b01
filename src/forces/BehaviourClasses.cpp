#include "forces/BehaviourClasses.h"

#include "engine/assets/ClassRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "forces/BulletRay.h"
#include "forces/Force.h"
#include "forces/GroundVehicles.h"
#include "forces/MovableForce.h"
#include "forces/PathPointMarker.h"
#include "forces/ShooterForce.h"
#include "forces/ShooterForceTurret.h"
#include "forces/Soldier.h"
#include "forces/StaticShooterForce.h"

namespace game {

void RegisterBehaviourClasses() {
    using engine::ClassRegistry;
    // The render layer does not name its own classes; registration is idempotent, so another
    // subsystem naming them too is harmless.
    ClassRegistry::Register<engine::Renderer>("Renderer");
    ClassRegistry::Register<engine::MeshRenderer>("MeshRenderer");
    ClassRegistry::Register<engine::ParticleSystem>("ParticleSystem");
    ClassRegistry::Register<engine::Animator>("Animator");

    ClassRegistry::Register<PathPointMarker>("PathPointMarker");
    ClassRegistry::Register<Force>("Force");
    ClassRegistry::Register<MovableForce>("MovableForce");
    ClassRegistry::Register<ShooterForce>("ShooterForce");
    ClassRegistry::Register<ShooterForceTurret>("ShooterForceTurret");
    ClassRegistry::Register<StaticShooterForce>("StaticShooterForce");
    ClassRegistry::Register<Soldier>("Soldier");
    ClassRegistry::Register<BulletRay>("BulletRay");
    ClassRegistry::Register<AbramsTank>("AbramsTank");
    ClassRegistry::Register<APC>("APC");
    ClassRegistry::Register<ArmoredJeep>("ArmoredJeep");
    ClassRegistry::Register<C90Tank>("c90Tank");
    ClassRegistry::Register<Humvee>("Humvee");
    ClassRegistry::Register<ScorpionTank>("ScorpionTank");
    ClassRegistry::Register<StrykerAfv>("StrykerAfv");

    // Scene events: a static shooter is told to open fire; a held unit is sent on its way.
    ClassRegistry::RegisterMethod<Force>("ReachedLastPoint", &Force::ReachedLastPoint);
    ClassRegistry::RegisterMethod<Force>("AddToAllEnemiesInLevel", &Force::AddToAllEnemiesInLevel);
    ClassRegistry::RegisterMethod<MovableForce>("MoveOnPath", &MovableForce::MoveOnPath);
}

}  // namespace game
