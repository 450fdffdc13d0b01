#pragma once
// Field reflection: each component and record declares its stored fields once,
//
//     void Reflect(engine::Fields& f) override { f("Speed", Speed); f("PathPoints", PathPoints); }
//
// and the same declaration loads scenes, templates and data assets, copies templates and
// reads and writes save files. Supported field types: bool, integers, enums (stored as
// integers), float, double, std::string, Vec2/Vec3/Vec4, Quat (stored as Euler degrees), Color,
// std::vector<T>, std::set<std::string>, nested records (any type with a
// `void Reflect(engine::Fields&)` member), Ref<T> to objects, components and data assets
// ("@id", "@id/Type", "@copy.id/Type" inside a template copy, "$address"), TemplateRef
// ("$address"), AssetRef<T> ("$address"), Scalar (a loosely typed value) and list-like types
// exposing `std::vector<X>& ReflectAsList()` (stored as a plain list, e.g. SceneEventList).

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Component;

// A record stored under an address ("Level_7", unit kinds, catalogues). Loaded data assets
// live for the whole run, owned by the asset database.
class DataAsset : public Object {
public:
    const std::string& Name() const override { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    virtual std::string_view ClassName() const { return {}; }
    virtual void Reflect(class Fields& f) { (void)f; }

private:
    std::string name_;
};

// A template (prefab) named by address; Instantiate makes a copy of it.
struct TemplateRef {
    std::string address;
    explicit operator bool() const { return !address.empty(); }
    bool operator==(const TemplateRef&) const = default;
};

namespace detail {
// The loaded data asset at this address, or null (implemented by the asset database).
DataAsset* FindDataAsset(std::string_view address);
}  // namespace detail

// A data asset named by address, resolved from the asset database on use.
template <class T>
struct AssetRef {
    std::string address;
    T* Get() const { return address.empty() ? nullptr : dynamic_cast<T*>(detail::FindDataAsset(address)); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const AssetRef&) const = default;
};

// A value whose type is decided by the content: null, bool, integer, number or string (the
// argument of a scene event, whose type is the called method's).
struct Scalar {
    enum class Kind : uint8_t { None, Bool, Int, Float, String };
    Kind kind = Kind::None;
    bool b = false;
    int64_t i = 0;
    double f = 0;
    std::string s;

    static Scalar Of(bool v) { return Scalar{Kind::Bool, v, 0, 0, {}}; }
    static Scalar Of(int64_t v) { return Scalar{Kind::Int, false, v, 0, {}}; }
    static Scalar Of(int v) { return Of(int64_t(v)); }
    static Scalar Of(double v) { return Scalar{Kind::Float, false, 0, v, {}}; }
    static Scalar Of(std::string v) { return Scalar{Kind::String, false, 0, 0, std::move(v)}; }
    bool operator==(const Scalar&) const = default;
};

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsAssetRef : std::false_type {};
template <class T>
struct IsAssetRef<AssetRef<T>> : std::true_type {};

template <class T>
constexpr int64_t SignedMin() {
    if constexpr (std::is_signed_v<T>)
        return int64_t(std::numeric_limits<T>::min());
    else
        return 0;
}
template <class T>
constexpr int64_t SignedMax() {
    if constexpr (std::numeric_limits<T>::max() > uint64_t(std::numeric_limits<int64_t>::max()))
        return std::numeric_limits<int64_t>::max();
    else
        return int64_t(std::numeric_limits<T>::max());
}
}  // namespace detail

// Range rules, declared with the field they guard and applied by every reader:
//
//     f("amountToPool", amountToPool, Within(1, 500));
//     f("ForceWaves", ForceWaves, Count(1, 100));
//     f("Delay", Delay, Within(0, 3600));          // seconds: finite, not negative
//
// Within bounds a number, each element of a vector or colour, and each element of a list of
// those; Count bounds the length of a list or a string. A value that breaks a rule is a
// problem naming the field, and the field keeps its value from before the read.
//
// An enum stored in content or saves names its values once, beside its declaration, in a
// function found by argument-dependent lookup; every field of that type then takes only those:
//
//     constexpr auto NamedValues(WaveKind) { return std::array{WaveKind::Timed, WaveKind::Cleared}; }
struct Within {
    double lo, hi;
    constexpr Within(double low, double high) : lo(low), hi(high) {}
};
struct Count {
    size_t lo, hi;
    constexpr Count(size_t low, size_t high) : lo(low), hi(high) {}
};

namespace detail {
std::string Describe(const Within& rule);
std::string Describe(double value);
std::string Describe(float value);
template <class E>
concept HasNamedValues = std::is_enum_v<E> && requires {
    NamedValues(E{});
};
}  // namespace detail

class Fields {
public:
    enum class Mode { Read, Write };
    explicit Fields(Mode mode) : mode_(mode) {}
    virtual ~Fields() = default;
    Mode mode() const { return mode_; }
    bool Reading() const { return mode_ == Mode::Read; }

    template <class T>
    void operator()(const char* name, T& value) {
        Visit(name, value);
    }
    template <class T, class Rule, class... More>
    void operator()(const char* name, T& value, const Rule& rule, const More&... more) {
        if (!Reading()) {
            Visit(name, value);
            return;
        }
        T before = value;
        Visit(name, value);
        std::string why;
        if (!Broken(value, rule, why) && !(Broken(value, more, why) || ...)) return;
        Reject(name, why);
        value = std::move(before);
    }

    // A Reflect function that finds its content inconsistent reports it here; readers record it
    // against the record being read, writers ignore it.
    virtual void Fail(std::string_view message) { (void)message; }
    // A value read for field `name` breaks its rule (readers record it, others ignore it).
    virtual void Reject(const char* name, std::string_view message) { (void)name, (void)message; }

    // What kind of thing a reference field accepts.
    enum class RefKind { GameObject, Component, DataAsset };
    using Accepts = bool (*)(Object*);

protected:
    // Leaves. `name` is null for list elements. Readers leave the value alone when the field is
    // absent from the content.
    virtual void Bool(const char* name, bool& v) = 0;
    virtual void Int(const char* name, int64_t& v, int64_t lo, int64_t hi) = 0;
    virtual void UInt(const char* name, uint64_t& v, uint64_t hi) = 0;
    virtual void Float(const char* name, float& v) = 0;
    virtual void Double(const char* name, double& v) = 0;
    virtual void String(const char* name, std::string& v) = 0;
    virtual void Floats(const char* name, float* v, int count) = 0;  // vectors, colours
    virtual void Rotation(const char* name, Quat& q) = 0;
    virtual void Value(const char* name, Scalar& v) = 0;
    // `target` is in and out; `accepts` tells whether an object fits the field's type.
    virtual void Reference(const char* name, Object*& target, RefKind kind, Accepts accepts) = 0;
    // "$address" of a template (`asset` false) or of a data asset.
    virtual void Address(const char* name, std::string& address, bool asset) = 0;

    // Composites. Begin returns false when a reader has nothing for this name.
    virtual bool BeginRecord(const char* name) = 0;
    virtual void EndRecord() = 0;
    virtual bool BeginList(const char* name, size_t& count) = 0;  // readers set count
    virtual void EndList() = 0;

private:
    template <class T>
    void Visit(const char* name, T& v);

    template <class T>
    static bool OutOfBounds(const T& v, const Within& r, std::string& why) {
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            const double d = double(v);
            if (d >= r.lo && d <= r.hi) return false;
            if constexpr (std::is_same_v<T, float>)
                why = detail::Describe(v);  // as stored: 1e+30, not 1.0000000150474662e+30
            else
                why = Describe(d);
            why += " is out of range (" + Describe(r) + ")";
            return true;
        } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4> ||
                             std::is_same_v<T, Color>) {
            for (int i = 0; i < int(sizeof(T) / sizeof(float)); ++i) {
                const float x = FloatsOf(v)[i];
                if (double(x) >= r.lo && double(x) <= r.hi) continue;
                why = "element " + std::to_string(i) + " (" + detail::Describe(x) + ") is out of range (" +
                      Describe(r) + ")";
                return true;
            }
            return false;
        } else if constexpr (detail::IsVector<T>::value) {
            for (size_t i = 0; i < v.size(); ++i)
                if (OutOfBounds(v[i], r, why)) {
                    why = "[" + std::to_string(i) + "]: " + why;
                    return true;
                }
            return false;
        } else {
            static_assert(sizeof(T) == 0, "Within bounds numbers, vectors, colours and lists of them");
        }
    }
    template <class T>
    static bool Broken(const T& v, const Within& r, std::string& why) {
        return OutOfBounds(v, r, why);
    }
    template <class T>
    static bool Broken(const T& v, const Count& r, std::string& why) {
        const size_t n = v.size();
        if (n >= r.lo && n <= r.hi) return false;
        if (n < r.lo && r.lo == 1)
            why = "must not be empty";
        else
            why = std::to_string(n) + " entries; " + std::to_string(r.lo) + " to " + std::to_string(r.hi) +
                  " are allowed";
        return true;
    }
    template <class T>
    static const float* FloatsOf(const T& v) {
        if constexpr (std::is_same_v<T, Color>)
            return &v.r;
        else
            return &v.x;
    }
    static std::string Describe(double d) { return detail::Describe(d); }
    static std::string Describe(const Within& r) { return detail::Describe(r); }

    Mode mode_;
};

template <class T>
void Fields::Visit(const char* name, T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        Bool(name, v);
    } else if constexpr (detail::HasNamedValues<T>) {
        constexpr auto named = NamedValues(T{});
        int64_t i = int64_t(v);
        int64_t lo = int64_t(named[0]), hi = lo;
        for (T e : named) lo = std::min(lo, int64_t(e)), hi = std::max(hi, int64_t(e));
        Int(name, i, lo, hi);
        bool known = false;
        for (T e : named) known = known || int64_t(e) == i;
        if (known)
            v = T(i);
        else
            Reject(name, std::to_string(i) + " is not one of the named values");
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        int64_t i = int64_t(v);
        Int(name, i, detail::SignedMin<U>(), detail::SignedMax<U>());
        v = T(i);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        int64_t i = v;
        Int(name, i, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
        v = T(i);
    } else if constexpr (std::is_integral_v<T>) {
        uint64_t i = v;
        UInt(name, i, std::numeric_limits<T>::max());
        v = T(i);
    } else if constexpr (std::is_same_v<T, float>) {
        Float(name, v);
    } else if constexpr (std::is_floating_point_v<T>) {
        double d = double(v);
        Double(name, d);
        v = T(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
        String(name, v);
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>) {
        Floats(name, &v.x, int(sizeof(T) / sizeof(float)));
    } else if constexpr (std::is_same_v<T, Color>) {
        Floats(name, &v.r, 4);
    } else if constexpr (std::is_same_v<T, Quat>) {
        Rotation(name, v);
    } else if constexpr (std::is_same_v<T, Scalar>) {
        Value(name, v);
    } else if constexpr (std::is_same_v<T, TemplateRef>) {
        Address(name, v.address, false);
    } else if constexpr (detail::IsAssetRef<T>::value) {
        Address(name, v.address, true);
    } else if constexpr (detail::IsRef<T>::value) {
        using Target = std::remove_pointer_t<decltype(v.Get())>;
        Object* o = v.Get();
        constexpr RefKind kind = std::is_base_of_v<GameObject, Target>  ? RefKind::GameObject
                                 : std::is_base_of_v<DataAsset, Target> ? RefKind::DataAsset
                                                                        : RefKind::Component;
        Reference(name, o, kind, [](Object* x) { return dynamic_cast<Target*>(x) != nullptr; });
        if (Reading()) v = o ? dynamic_cast<Target*>(o) : nullptr;
    } else if constexpr (detail::IsVector<T>::value) {
        size_t n = v.size();
        if (!BeginList(name, n)) return;
        if (Reading()) v.resize(n);
        for (size_t i = 0; i < n; ++i) {
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                bool b = v[i];
                Visit(nullptr, b);
                v[i] = b;
            } else {
                Visit(nullptr, v[i]);
            }
        }
        EndList();
    } else if constexpr (std::is_same_v<T, std::set<std::string>>) {
        std::vector<std::string> items(v.begin(), v.end());
        Visit(name, items);
        if (Reading()) v = std::set<std::string>(items.begin(), items.end());
    } else if constexpr (requires(T & r) { r.ReflectAsList(); }) {
        Visit(name, v.ReflectAsList());
    } else if constexpr (requires(T & r, Fields & f) { r.Reflect(f); }) {
        if (!BeginRecord(name)) return;
        v.Reflect(*this);
        EndRecord();
    } else {
        static_assert(sizeof(T) == 0, "this field type is not supported by Fields");
    }
}

}  // namespace engine
