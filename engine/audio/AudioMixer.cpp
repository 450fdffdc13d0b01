/*
 * Keeps a tree of volume groups and a table of parameter names that point at them. Setting a
 * parameter stores decibels in its group, and Gain works out the linear product up the parent
 * chain on each call. Nothing is cached, so a change to a parent shows in its children the next
 * time their gain is asked for.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kSilenceDb = -80.f;
constexpr float kMaxDb = 20.f;
}  // namespace

float AudioMixerGroup::Gain() const {
    float g = AudioMixer::DecibelsToLinear(volumeDb_);
    // A group at -20 dB under a parent at -20 dB gives 0.1 * 0.1 = 0.01. At 0 the walk ends, since
    // no parent can raise it.
    for (const AudioMixerGroup* p = parent_; p && g > 0.f; p = p->parent_)
        g *= AudioMixer::DecibelsToLinear(p->volumeDb_);
    return g;
}

AudioMixer::AudioMixer() = default;
AudioMixer::~AudioMixer() = default;

AudioMixer& AudioMixer::Main() {
    // Never destroyed: sources may refer to its groups until the very end.
    static AudioMixer* mixer = [] {
        auto* m = new AudioMixer;
        m->SetName("MainMixer");
        AudioMixerGroup* master = m->AddGroup("Master", nullptr);
        m->ExposeVolume("Master", master);
        m->ExposeVolume("Music", m->AddGroup("Music", master));
        m->ExposeVolume("SFX", m->AddGroup("SFX", master));
        return m;
    }();
    return *mixer;
}

AudioMixerGroup* AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    auto g = std::make_unique<AudioMixerGroup>();
    g->SetName(std::move(name));
    g->mixer_ = this;
    // A parent from another mixer is ignored and the group becomes a root. Parents are set just
    // here, to groups made earlier, so the chain cannot form a loop.
    g->parent_ = parent && parent->mixer_ == this ? parent : nullptr;
    // Groups are held by pointer, so their addresses stay valid as the list grows.
    groups_.push_back(std::move(g));
    return groups_.back().get();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : groups_)
        if (g->Name() == name) return g.get();
    return nullptr;
}

void AudioMixer::ExposeVolume(std::string parameter, AudioMixerGroup* group) {
    if (!group || group->mixer_ != this) return;
    for (Exposed& e : exposed_)
        if (e.name == parameter) {
            // A known name is pointed at the new group, which keeps names unique for Find.
            e.group = group;
            return;
        }
    exposed_.push_back({std::move(parameter), group});
}

const AudioMixer::Exposed* AudioMixer::Find(std::string_view parameter) const {
    for (const Exposed& e : exposed_)
        if (e.name == parameter) return &e;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float dB) {
    const Exposed* e = Find(parameter);
    // NaN has to be refused here because clamp would let it through; infinities end at the limits.
    if (!e || std::isnan(dB)) return false;
    e->group->volumeDb_ = std::clamp(dB, kSilenceDb, kMaxDb);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& dB) const {
    const Exposed* e = Find(parameter);
    if (!e) return false;
    dB = e->group->volumeDb_;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    return SetFloat(parameter, 0.f);
}

void AudioMixer::ClearAll() {
    for (const Exposed& e : exposed_) e.group->volumeDb_ = 0.f;
}

float AudioMixer::DecibelsToLinear(float dB) {
    // The floor gives true zero, where the formula would leave 0.0001 at -80 dB.
    return dB <= kSilenceDb ? 0.f : std::pow(10.f, dB / 20.f);
}

}  // namespace engine
