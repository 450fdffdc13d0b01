/*
 * Keeps a soldier's animator in step with the fire cycle: each override calls the base step and
 * sets the matching bools. InitialFiring shows the rest pose until the delayed StartFiring, after
 * which firing and resting swap isFiring and FireRest. Idle and ReachedLastPoint share
 * idleOnArrival_ to postpone the idle pose of a soldier still on the move.
 */
#include "forces/Soldier.h"

#include "core/BattleEvents.h"
#include "engine/assets/Instantiate.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"

namespace game {

void Soldier::SetAnim(std::string_view parameter, bool value) {
    if (engine::Animator* a = anim.Get()) a->SetBool(parameter, value);
}

void Soldier::Update() {
    if (Type != EntityType::Freind) return;
    const Entity* target = Target();
    if (!target) return;
    Vec3 direction = target->transform().Position() - transform().Position();
    direction.y = 0.f;
    // Within 0.01 units horizontally there is no usable direction, so the old rotation stays.
    // Squared lengths avoid a square root.
    if (direction.x * direction.x + direction.z * direction.z <= 0.01f * 0.01f) return;
    transform().SetRotation(math::LookRotation(direction) * math::AngleAxis(YRotationOffset, math::Up));
}

void Soldier::ReachedLastPoint() {
    ShooterForce::ReachedLastPoint();
    const BattleFlow* gm = BattleFlow::Current.Get();
    // An OnEnd without subscribers counts as a finished battle, as does having no BattleFlow.
    const bool battleEnded = !gm || !gm->OnEnd.HasSubscribers();
    // Set after the base call, since that may open fire and clear "Idle" through InitialFiring.
    if (battleEnded || idleOnArrival_) SetAnim("Idle", true);
    idleOnArrival_ = false;
}

void Soldier::Idle() {
    ShooterForce::Idle();
    // A running soldier finishes its path first; ReachedLastPoint then applies the pose.
    if (isMoveing)
        idleOnArrival_ = true;
    else
        SetAnim("Idle", true);
}

void Soldier::Die() {
    ShooterForce::Die();
    // Keeps a second Die from leaving another rag-doll.
    if (!DiedInThisCall()) return;
    if (UseDieObject && RagdollPrefab)
        engine::Instantiate(RagdollPrefab, transform().Position(), transform().Rotation());
}

void Soldier::InitialFiring() {
    ShooterForce::InitialFiring();
    SetAnim("isRunning", false);
    SetAnim("Idle", false);
    SetAnim("FireRest", true);
}

void Soldier::StartFiring() {
    // Before the shots: a single-shot burst rests at once and sets the rest pose itself.
    SetAnim("isFiring", true);
    SetAnim("FireRest", false);
    ShooterForce::StartFiring();
}

void Soldier::RestFiring() {
    ShooterForce::RestFiring();
    SetAnim("FireRest", true);
    SetAnim("isFiring", false);
}

void Soldier::StopFiring() {
    ShooterForce::StopFiring();
    SetAnim("isFiring", false);
    SetAnim("FireRest", false);
}

void Soldier::JammingInterference(bool isJamming) {
    if (engine::Renderer* mesh = skinnedMeshRenderer.Get()) mesh->SetMaterial(isJamming ? Black : White);
    if (GameObject* halo = Halo.Get()) halo->SetActive(!isJamming);
}

void Soldier::Reflect(Fields& f) {
    ShooterForce::Reflect(f);
    f("RagdollPrefab", RagdollPrefab);
    f("anim", anim);
    f("skinnedMeshRenderer", skinnedMeshRenderer);
    f("White", White);
    f("Black", Black);
    f("Halo", Halo);
}

}  // namespace game
