/*
 * Releases a level's enemies wave by wave and scales their health to the player's progress. Awake
 * gathers the units and switches them off, play starts the first wave after a delay, and
 * TryStartNextWave picks a coroutine by wave type. The flag spawning makes further requests return
 * while a handler is busy. Time-based and specific-enemy waves move on to the next one themselves;
 * the other two types leave that to the count of remaining units reaching zero.
 */
#include "forces/ForceFactory.h"

#include <algorithm>
#include <typeindex>
#include <utility>

#include "core/BattleEvents.h"
#include "core/Entity.h"
#include "core/EntityForceData.h"
#include "core/Health.h"
#include "core/LevelData.h"
#include "forces/ICarrier.h"
#include "forces/IDestroyerDifficulty.h"
#include "profile/Player.h"

namespace game {
namespace {

void ShowMessage(const std::string& message, int32_t delay) {
    if (MessageBoard* ms = MessageBoard::Current.Get()) ms->OnMessage.Raise(message, delay);
}

}  // namespace

// Appends each enemy followed directly by the units it carries. Carried units are taken whatever
// their type, and duplicates are not removed.
void ForceFactory::CollectRoster(const std::vector<ForceWave>& waves, std::vector<Entity*>& out) {
    std::vector<Entity*> carried;
    for (const ForceWave& wave : waves) {
        for (const WaveEntity& entry : wave.WaveEntities) {
            Entity* e = entry.entity.Get();
            // A unit that is not an enemy is skipped with whatever it carries.
            if (!e || e->Type != EntityType::Enemy) continue;
            out.push_back(e);
            if (const auto* carrier = dynamic_cast<const ICarrier*>(e)) {
                carried.clear();
                carrier->CarriedUnits(carried);
                for (Entity* unit : carried)
                    if (unit) out.push_back(unit);  // transports have empty places
            }
        }
    }
}

void ForceFactory::Awake() {
    Instance = this;
    Current = this;

    std::vector<Entity*> roster;
    CollectRoster(ForceWaves, roster);
    AllEnemiesInLevel_.assign(roster.begin(), roster.end());
    // Carried units are switched off as well, but SpawnWave activates only the wave entries
    // themselves.
    for (Entity* e : roster) e->gameObject()->SetActive(false);

    if (const LevelData* level = levelData.Get()) {
        LevelIsTraining_ = level->IsLevelTraining();
        LevelHasWater_ = level->LevelHasWater();
    }
}

void ForceFactory::Start() {
    if (BattleFlow* gm = BattleFlow::Current.Get()) gm->onPlay.Add(this, &ForceFactory::OnGameStarted);
}

void ForceFactory::OnDestroy() {
    // Cleared only if it still points here, so a factory that has since taken over keeps its
    // place.
    if (Instance.Get() == this) Instance = nullptr;
    if (Current.Get() == this) Current = nullptr;
}

bool ForceFactory::LevelHasDynamicFriends() const {
    const LevelData* level = levelData.Get();
    return level && level->LevelHasDynamicFriends();
}

void ForceFactory::OnGameStarted() {
    const LevelData* level = levelData.Get();
    // Without level data the delay is 0. The opening message below does not wait for it.
    StartRoutine(StartAfterDelay(level ? level->InitializationDelay() : 0.f));
    ShowMessage(HasCustomStartingMessage ? CustomStartingMessage : std::string("از هدف محافظت کنید"), 0);
}

Routine ForceFactory::StartAfterDelay(float delay) {
    co_await Wait(delay);
    TryStartNextWave();
}

void ForceFactory::TryStartNextWave() {
    // While a handler is waiting or releasing, a request to advance is dropped and not queued.
    if (spawning) return;
    const int count = int(ForceWaves.size());
    if (currentWaveIndex >= count) return;
    // The index moves on before any handler runs: a handler whose condition already holds
    // comes straight back here and must see the next wave.
    const int index = currentWaveIndex++;
    Log::Info("Starting wave {} of {}", index + 1, count);
    // The first wave gets -1, which CheckPrevWaveEnemiesDied reads as nothing to wait for.
    const int previous = index >= 1 ? index - 1 : -1;
    // Can start before the release because units still switched off count as alive too.
    StartRoutine(CheckAllEnemiesDied(index));
    switch (ForceWaves[size_t(index)].Type) {
        case ForceWaveType::TimeBased:
            StartRoutine(HandleTimeBasedWave(index));
            break;
        case ForceWaveType::AllEnemiesDied:
            StartRoutine(HandleAllEnemiesDiedWave(index));
            break;
        case ForceWaveType::ASpeceficEnemyDie:
            StartRoutine(HandleASpeceficEnemyDie(index));
            break;
        case ForceWaveType::PreWaveEnemiesDied:
            StartRoutine(CheckPrevWaveEnemiesDied(index, previous));
            break;
    }
}

// The next wave follows by time, whether or not this one has been beaten. If its unit delays add
// up to 4 seconds and the duration is 10, the next wave comes after about 14 seconds in sequence,
// or 10 when isParallel is set.
Routine ForceFactory::HandleTimeBasedWave(int wave) {
    spawning = true;
    const float start = Time::time;
    const float duration = ForceWaves[size_t(wave)].WaveDiuration;
    if (!isParallel) {
        Routine release = SpawnWave(wave);
        co_await std::move(release);
        if (duration > 0.f) co_await Wait(duration);
    } else {
        // Not awaited: a release longer than the duration goes on while the next wave starts.
        StartRoutine(SpawnWave(wave));
        while (Time::time < start + duration) co_await NextFrame();
    }
    spawning = false;
    TryStartNextWave();
}

// Does not start the next wave itself; CountedUnitDied does so when the last counted unit dies.
// While spawning is true that call returns at once, and the loop below notices the zero instead.
Routine ForceFactory::HandleAllEnemiesDiedWave(int wave) {
    spawning = true;
    while (RemainingEntitiesInAllEnemiesDiedWave > 0) co_await NextFrame();
    Log::Info("All enemies in the wave are dead. Starting next wave.");
    Routine release = SpawnWave(wave);
    co_await std::move(release);
    spawning = false;
}

bool ForceFactory::TargetForceDead(const ForceWave& wave) const {
    // A target that is gone (or was never set) has died as far as the wave is concerned.
    const Entity* target = wave.TargetForce.Get();
    if (!target) return true;
    const Health* h = target->health.Get();
    return !h || h->isDead;
}

Routine ForceFactory::HandleASpeceficEnemyDie(int wave) {
    spawning = true;
    Log::Info("Start SpeceficEnemyDie");
    while (!TargetForceDead(ForceWaves[size_t(wave)])) co_await NextFrame();
    Log::Info("spawn SpeceficEnemyDie");
    // The release is not awaited, so the next wave's handler can begin while these units are still
    // coming in.
    StartRoutine(SpawnWave(wave));
    spawning = false;
    TryStartNextWave();
}

// Waits for the previous wave's objects to be gone, not just dead. As with
// HandleAllEnemiesDiedWave, the advance afterwards is left to CountedUnitDied.
Routine ForceFactory::CheckPrevWaveEnemiesDied(int wave, int preWave) {
    spawning = true;
    while (preWave >= 0 && GetAliveEnemiesCount(ForceWaves[size_t(preWave)]) > 0) co_await NextFrame();
    Log::Info("All enemies in previous wave are dead. Starting next wave.");
    Routine release = SpawnWave(wave);
    co_await std::move(release);
    spawning = false;
}

Routine ForceFactory::CheckAllEnemiesDied(int wave) {
    while (GetAliveEnemiesCount(ForceWaves[size_t(wave)]) != 0) co_await NextFrame();
    Log::Info("All enemies in the wave are dead.");
    const ForceWave& w = ForceWaves[size_t(wave)];
    if (w.OnAllEnemiesDiedCustomEvent) w.OnAllEnemiesDiedCustomEvent.Invoke();
}

// Counts units whose object still exists. One that has died but was not destroyed is still
// included, unlike in TargetForceDead, where isDead is enough.
int32_t ForceFactory::GetAliveEnemiesCount(const ForceWave& wave) const {
    int32_t alive = 0;
    for (const WaveEntity& entry : wave.WaveEntities)
        if (entry.entity) ++alive;
    return alive;
}

// Wakes the units in list order, and their delays add up: delays of 2 and 3 seconds bring the
// second unit in after 5.
Routine ForceFactory::SpawnWave(int wave) {
    {
        const ForceWave& w = ForceWaves[size_t(wave)];
        if (w.hasMessage) ShowMessage(w.Message, w.MessageDelay);
        if (w.CustomEvent) w.CustomEvent.Invoke();
    }
    const size_t count = ForceWaves[size_t(wave)].WaveEntities.size();
    for (size_t i = 0; i < count; ++i) {
        const WaveEntity& entry = ForceWaves[size_t(wave)].WaveEntities[i];
        if (!entry.entity) continue;
        if (entry.hasDelay && entry.Delay > 0.f) {
            co_await Wait(entry.Delay);
            // The unit may have been destroyed during the wait.
            if (!ForceWaves[size_t(wave)].WaveEntities[i].entity) continue;
        }
        // Looked up again because a reference held across co_await would dangle if the vector had
        // been reallocated during the wait.
        const WaveEntity& now = ForceWaves[size_t(wave)].WaveEntities[i];
        Entity* e = now.entity.Get();
        e->gameObject()->SetActive(true);
        if (now.hasMessage) ShowMessage(now.Message, now.MessageDelay);
        // Counted only on release, so units still waiting for their delay are not yet in the
        // total.
        if (e->isNecessaryToKill()) AddEntityToReamingEntities(e);
    }
}

void ForceFactory::AddEntityToReamingEntities(Entity* entity) {
    if (!entity || !entity->health) return;
    ++RemainingEntitiesInAllEnemiesDiedWave;
    entity->health->onDie.Add([this] { CountedUnitDied(); }, this);
}

void ForceFactory::CountedUnitDied() {
    const int32_t before = RemainingEntitiesInAllEnemiesDiedWave--;
    // Only the step from 1 to 0 asks for the next wave, so several deaths in one frame ask once.
    if (before == 1) TryStartNextWave();
}

void ForceFactory::AddEnemylInLevel(Entity* entity) {
    if (entity) AllEnemiesInLevel_.push_back(entity);
}

std::vector<Ref<Entity>> ForceFactory::GetAllEnemiesInFactoryShouldKillThem() const {
    std::vector<Ref<Entity>> out;
    for (const Ref<Entity>& e : AllEnemiesInLevel_)
        if (e && e->isNecessaryToKill()) out.push_back(e);
    return out;
}

// Keeps the first living unit of each concrete class: two of one class and one of another give two
// entries. typeid on the dereferenced pointer yields the dynamic type.
std::vector<Ref<Entity>> ForceFactory::GetAllEnemiesDistinc() const {
    std::vector<Ref<Entity>> out;
    std::vector<std::type_index> seen;
    for (const Ref<Entity>& r : AllEnemiesInLevel_) {
        const Entity* e = r.Get();
        if (!e) continue;
        const std::type_index type(typeid(*e));
        if (std::find(seen.begin(), seen.end(), type) != seen.end()) continue;
        seen.push_back(type);
        out.push_back(r);
    }
    return out;
}

void ForceFactory::SetEnemyHealthForCurrentLevel(Entity* entity) {
    const Player* player = Player::CurrentPlayer;
    const LevelData* level = levelData.Get();
    if (!entity || !entity->health || !player || !level) return;
    const std::string& name = entity->gameObject()->Name();
    const int32_t C = player->CurrentLevel;
    // On a level other than the player's current one, the health set from the unit's kind stays
    // unchanged.
    if (C != level->LevelNumber()) {
        Log::Info("{}: No difficulty applied (old level)", name);
        return;
    }
    const EntityForceData* kind = entity->entityForceData.Get();
    if (!kind) return;

    const float H = entity->health->HealthAmount();
    const int32_t d = C - kind->LevelNumberOfBorn();
    // Single precision throughout, as the difficulty figures are defined.
    const float failures = 1.f - float(player->LastLevelFailsCount) / (float(C) * 0.2f + 5.f);
    const float f = std::clamp(failures, 0.f, 1.f);
    const std::vector<float>& multipliers = player->levelMultipliers;
    // The entry is chosen by levels since the unit was introduced and held inside the list: with
    // three entries, d of 0 or 1 takes the first and d of 5 the last. An empty list means no
    // bonus.
    const float m =
        multipliers.empty() ? 0.f : multipliers[size_t(std::clamp(d - 1, 0, int32_t(multipliers.size()) - 1))];
    // Destroyers gain 5 percent per level instead of using the table: 100 health, d of 3 and f of
    // 1 give 15 extra, so 115.
    const float e = dynamic_cast<const IDestroyerDifficulty*>(entity) ? H * 0.05f * float(d) * f : f * (H * m);
    const float total = H + e;
    // A NaN total fails this test as well and leaves the health alone.
    if (total > 0.f) {
        // Multipliers come from the back end: keep the result inside the 32-bit range.
        entity->health->SetHealth(total >= 2147483648.f ? INT32_MAX : int32_t(total));
        Log::Info("{}: {}", name, entity->health->HealthAmount());
    }
}

void ForceFactory::Reflect(Fields& f) {
    f("levelData", levelData);
    f("isParallel", isParallel);
    f("HasCustomStartingMessage", HasCustomStartingMessage);
    f("CustomStartingMessage", CustomStartingMessage);
    f("ForceWaves", ForceWaves, engine::Count(1, 100));
}

}  // namespace game
