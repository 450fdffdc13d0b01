#pragma once
// Classes and methods by name, for content files and scene events:
//
//     ClassRegistry::Register<Health>("Health");            // components and data assets
//     ClassRegistry::Register<IVehicle>("IVehicle");        // bases and interfaces: "@id/IVehicle"
//     ClassRegistry::RegisterMethod<ChnikHeliFriend>("Move", &ChnikHeliFriend::Move);
//
// Registration is process-wide and idempotent (register before loading content). An object's
// class name comes from its dynamic type, so game classes need no ClassName override.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace engine {

class ClassRegistry {
public:
    struct ClassInfo {
        std::string name;
        std::type_index type;
        bool (*isInstance)(const Object*);                // true for the class and classes derived from it
        std::unique_ptr<Component> (*createComponent)();  // null unless a concrete component
        std::unique_ptr<DataAsset> (*createAsset)();      // null unless a concrete data asset
    };

    struct Method {
        std::string name;
        Scalar::Kind argument;                             // None: takes no argument
        std::function<bool(Object*, const Scalar&)> call;  // false when the argument does not convert
    };

    template <class T>
    static void Register(std::string_view name);

    // `method` is a member of T or of a base of T returning void and taking nothing, int,
    // float, bool or a string.
    template <class T, class M>
    static void RegisterMethod(std::string_view name, M method);

    static const ClassInfo* Find(std::string_view name);
    // Registered name of the object's exact class, else its ClassName(), else "".
    static std::string_view NameOf(const Object* object);
    static bool IsA(const Object* object, std::string_view className);
    static std::unique_ptr<Component> CreateComponent(std::string_view name);
    static std::unique_ptr<DataAsset> CreateAsset(std::string_view name);

    // A method callable on this object: one registered for its exact class first, then for
    // its bases in registration order.
    static const Method* FindMethod(const Object* object, std::string_view method);
    // Whether a scene event argument fits a method (a void() method takes no argument).
    static bool ArgumentFits(const Method& method, const Scalar& argument);
    // Calls a registered method; false with the reason when it cannot.
    static bool Call(Object* object, std::string_view method, const Scalar& argument, std::string& error);

private:
    template <class M>
    struct MemberTraits;
    template <class C, class... A>
    struct MemberTraits<void (C::*)(A...)> {
        static constexpr size_t arity = sizeof...(A);
        using Args = std::tuple<std::decay_t<A>...>;
    };
    template <class C, class... A>
    struct MemberTraits<void (C::*)(A...) const> : MemberTraits<void (C::*)(A...)> {};

    template <class A>
    static constexpr Scalar::Kind KindOf() {
        if constexpr (std::is_same_v<A, bool>)
            return Scalar::Kind::Bool;
        else if constexpr (std::is_same_v<A, int>)
            return Scalar::Kind::Int;
        else if constexpr (std::is_same_v<A, float>)
            return Scalar::Kind::Float;
        else if constexpr (std::is_same_v<A, std::string>)
            return Scalar::Kind::String;
        else
            static_assert(sizeof(A) == 0, "scene event methods take nothing, int, float, bool or a string");
    }

    static bool Convert(const Scalar& s, bool& out);
    static bool Convert(const Scalar& s, int& out);
    static bool Convert(const Scalar& s, float& out);
    static bool Convert(const Scalar& s, std::string& out);

    static void Add(ClassInfo info);
    static void AddMethod(std::type_index type, bool (*isInstance)(const Object*), Method method);
};

// Plain classes made from a name (behaviours that are neither components nor data assets):
//     ClassFactory<BuffBehavior>::Register<DroneArmorBuff>("DroneArmorBuff");
//     std::unique_ptr<BuffBehavior> b = ClassFactory<BuffBehavior>::Create(className);  // null if unknown
template <class Base>
class ClassFactory {
public:
    template <class T>
    static void Register(std::string_view name) {
        static_assert(std::is_base_of_v<Base, T> && std::is_default_constructible_v<T>);
        Makers().insert_or_assign(std::string(name), []() -> std::unique_ptr<Base> { return std::make_unique<T>(); });
    }
    static std::unique_ptr<Base> Create(std::string_view name) {
        auto it = Makers().find(name);
        return it == Makers().end() ? nullptr : it->second();
    }
    static bool Has(std::string_view name) { return Makers().find(name) != Makers().end(); }

private:
    static std::map<std::string, std::unique_ptr<Base> (*)(), std::less<>>& Makers() {
        static std::map<std::string, std::unique_ptr<Base> (*)(), std::less<>> makers;
        return makers;
    }
};

template <class T>
void ClassRegistry::Register(std::string_view name) {
    static_assert(std::is_polymorphic_v<T>, "registered classes are polymorphic");
    ClassInfo info{std::string(name), std::type_index(typeid(T)),
                   [](const Object* o) { return ObjectCast<const T>(o) != nullptr; }, nullptr, nullptr};
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        if constexpr (std::is_base_of_v<Component, T>)
            info.createComponent = []() -> std::unique_ptr<Component> { return MakeComponent<T>(); };
        if constexpr (std::is_base_of_v<DataAsset, T>)
            info.createAsset = []() -> std::unique_ptr<DataAsset> { return std::make_unique<T>(); };
    }
    Add(std::move(info));
}

template <class T, class M>
void ClassRegistry::RegisterMethod(std::string_view name, M method) {
    using Traits = MemberTraits<M>;
    static_assert(Traits::arity <= 1, "scene event methods take at most one argument");
    Method m{std::string(name), Scalar::Kind::None, nullptr};
    if constexpr (Traits::arity == 0) {
        m.call = [method](Object* o, const Scalar&) {
            (dynamic_cast<T*>(o)->*method)();
            return true;
        };
    } else {
        using A = std::tuple_element_t<0, typename Traits::Args>;
        m.argument = KindOf<A>();
        m.call = [method](Object* o, const Scalar& s) {
            A a{};
            if (!Convert(s, a)) return false;
            (dynamic_cast<T*>(o)->*method)(a);
            return true;
        };
    }
    AddMethod(
        std::type_index(typeid(T)), [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; }, std::move(m));
}

}  // namespace engine
