/*
 * Gives content tests a set of data assets, components and plain structs whose Reflect methods
 * hand each field, with its name, to a Fields visitor. One such method serves reading, writing and
 * copying, so the names passed there are the keys used in JSON. RegisterTestClasses binds the
 * classes to the type names that content uses, and has to run before content naming them is
 * loaded.
 */
#pragma once
// Small reflected classes the asset tests build content from.

#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ClassRegistry.h"
#include "engine/assets/Reflect.h"
#include "engine/assets/SceneEvent.h"
#include "engine/core/Core.h"

namespace engine::test {

// JSON carries these as integers: Calm is 0, Angry 1 and Sleepy 2. Reordering them changes what
// stored numbers mean and breaks the values the tests expect.
enum class Mood : uint8_t { Calm, Angry, Sleepy };

struct Inner {
    float Speed = 1.5f;
    std::vector<int> Steps;
    // Lets a whole Inner, or a vector of them, be compared in one expectation. Speed is compared
    // exactly, without a tolerance.
    bool operator==(const Inner&) const = default;
    void Reflect(Fields& f) {
        f("Speed", Speed);
        f("Steps", Steps);
    }
};

class UnitData : public DataAsset {
public:
    int Health = 100;
    std::string Title;
    // Refers to its own class, so one unit can point at another.
    Ref<UnitData> Upgrade;
    void Reflect(Fields& f) override {
        f("Health", Health);
        f("Title", Title);
        f("Upgrade", Upgrade);
    }
};

class OtherData : public DataAsset {
public:
    int Value = 0;
    void Reflect(Fields& f) override { f("Value", Value); }
};

// Every kind of field.
struct Everything {
    bool Flag = false;
    int Count = 0;
    int16_t Small = 0;
    uint8_t Byte = 0;
    uint64_t Big = 0;
    Mood mood = Mood::Calm;
    float Ratio = 0.f;
    double Precise = 0;
    std::string Text;
    Vec2 V2{0.f};
    Vec3 V3{0.f};
    Vec4 V4{0.f};
    Color Tint;
    // Starts at unit length, because reading refuses a quaternion of length zero.
    Quat Turn{1, 0, 0, 0};
    std::vector<int> Numbers;
    // std::vector<bool> hands out proxy objects instead of bool references, so code that binds an
    // element to bool& does not work for it.
    std::vector<bool> Switches;
    std::vector<std::string> Words;
    std::set<std::string> Tags;
    Inner Nested;
    std::vector<Inner> Records;
    std::vector<Mood> Moods;
    Ref<UnitData> Unit;
    AssetRef<UnitData> UnitByAddress;
    TemplateRef Prefab;
    Scalar Anything;

    // The order of these calls is the order of the keys in the written JSON, which the round trip
    // test compares with a list of its own. A new field has to be added in both places.
    void Reflect(Fields& f) {
        f("Flag", Flag);
        f("Count", Count);
        f("Small", Small);
        f("Byte", Byte);
        f("Big", Big);
        f("mood", mood);
        f("Ratio", Ratio);
        f("Precise", Precise);
        f("Text", Text);
        f("V2", V2);
        f("V3", V3);
        f("V4", V4);
        f("Tint", Tint);
        f("Turn", Turn);
        f("Numbers", Numbers);
        f("Switches", Switches);
        f("Words", Words);
        f("Tags", Tags);
        f("Nested", Nested);
        f("Records", Records);
        f("Moods", Moods);
        f("Unit", Unit);
        f("UnitByAddress", UnitByAddress);
        f("Prefab", Prefab);
        f("Anything", Anything);
    }
};

class EverythingData : public DataAsset {
public:
    Everything all;
    // Forwards to the struct, so its fields sit directly in the asset's "fields" and not under a
    // key named "all".
    void Reflect(Fields& f) override { all.Reflect(f); }
};

// A base class and an interface, for "@id/Type" matching.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual int Hp() const = 0;
};

// Component and IDamageable are unrelated bases, so the interface part can lie at another address
// than the component part. Going from one to the other needs a proper cast.
class Health : public Component, public IDamageable {
public:
    int MaxHealth = 10;
    int Hp() const override { return MaxHealth; }
    void Reflect(Fields& f) override { f("MaxHealth", MaxHealth); }
};

class ArmoredHealth : public Health {
public:
    int Armor = 0;
    // The base call comes first and is required: without it MaxHealth would be neither read nor
    // written for this class.
    void Reflect(Fields& f) override {
        Health::Reflect(f);
        f("Armor", Armor);
    }
};

// Points at things: its own children, other objects, components, assets, templates.
class Turret : public Component {
public:
    Ref<GameObject> Muzzle;
    std::vector<Ref<GameObject>> Points;
    Ref<Health> Target;
    Ref<Turret> Partner;
    Ref<UnitData> Data;
    TemplateRef Shell;
    float Rate = 1.f;
    void Reflect(Fields& f) override {
        f("Muzzle", Muzzle);
        f("Points", Points);
        f("Target", Target);
        f("Partner", Partner);
        f("Data", Data);
        f("Shell", Shell);
        f("Rate", Rate);
    }
};

// Records what it saw when it woke up.
class Probe : public Component {
public:
    // Shared by all probes and not tied to a world, so entries outlive the objects that made them.
    // A test that reads it has to start from an empty list.
    static inline std::vector<std::string> awakeLog;
    int Value = 0;
    Ref<Probe> Other;
    // The -1 here and below means that nothing was seen, which stays distinct from the default
    // Value of 0.
    int seenValue = -1;
    int seenOtherValue = -1;
    bool seenOther = false;
    void Reflect(Fields& f) override {
        f("Value", Value);
        f("Other", Other);
    }
    // Takes copies at the moment of waking, which shows whether fields and references were already
    // filled in by then, whatever happens to them later. With no Other, seenOtherValue stays -1.
    void Awake() override {
        seenValue = Value;
        seenOther = bool(Other);
        if (Other) seenOtherValue = Other->Value;
        awakeLog.push_back(gameObject()->Name());
    }
};

// Moved by scene events.
class Mover : public Component {
public:
    std::vector<std::string> calls;
    SceneEventList OnArrive;
    void Fly() { calls.push_back("Fly"); }
    void Move(int n) { calls.push_back("Move " + std::to_string(n)); }
    void Say(const std::string& s) { calls.push_back("Say " + s); }
    // Scales and truncates to an integer to keep float formatting out of the log: 2.5 gives "Speed
    // 25", and 0.25 gives "Speed 2".
    void Speed(float v) { calls.push_back("Speed " + std::to_string(int(v * 10))); }
    void Reflect(Fields& f) override { f("OnArrive", OnArrive); }
};

// Has no methods of its own and none are registered for it below, so finding "Fly" by name on it
// depends on a lookup through Mover.
class FastMover : public Mover {};

// IDamageable is abstract and cannot be created; its entry gives the interface a name that
// references can be matched against. The methods cover no argument, an int, a string and a float.
inline void RegisterTestClasses() {
    ClassRegistry::Register<UnitData>("UnitData");
    ClassRegistry::Register<OtherData>("OtherData");
    ClassRegistry::Register<EverythingData>("EverythingData");
    ClassRegistry::Register<IDamageable>("IDamageable");
    ClassRegistry::Register<Health>("Health");
    ClassRegistry::Register<ArmoredHealth>("ArmoredHealth");
    ClassRegistry::Register<Turret>("Turret");
    ClassRegistry::Register<Probe>("Probe");
    ClassRegistry::Register<Mover>("Mover");
    ClassRegistry::Register<FastMover>("FastMover");
    ClassRegistry::RegisterMethod<Mover>("Fly", &Mover::Fly);
    ClassRegistry::RegisterMethod<Mover>("Move", &Mover::Move);
    ClassRegistry::RegisterMethod<Mover>("Say", &Mover::Say);
    ClassRegistry::RegisterMethod<Mover>("Speed", &Mover::Speed);
}

}  // namespace engine::test
