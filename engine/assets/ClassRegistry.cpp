/*
 * Maps class names to factories and type checks, and method names to callables, so that content
 * and events can refer to code by text. Classes and methods are registered separately into one
 * process-wide Registry; a method table needs no matching class entry. Call ties the parts
 * together: it finds the method for the object's dynamic type, checks the argument's kind, then
 * invokes it. Failures come back as null, false or an error text. Nothing here takes a lock.
 */
#include "engine/assets/ClassRegistry.h"

#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The methods registered for one C++ type. The isInstance test lets objects of derived classes
// find them too.
struct MethodTable {
    std::type_index type;
    bool (*isInstance)(const Object*);
    std::vector<ClassRegistry::Method> methods;
};

struct Registry {
    // A deque because both maps point at its elements: push_back leaves those in place, where a
    // vector would move them on growth.
    std::deque<ClassRegistry::ClassInfo> classes;
    // The transparent comparator allows lookup by string_view without building a string.
    std::map<std::string, const ClassRegistry::ClassInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, const ClassRegistry::ClassInfo*> byType;
    std::deque<MethodTable> methods;
};

Registry& R() {
    // Created on first use, so registration may run from static initialisers in any order.
    static Registry r;
    return r;
}

const char* KindName(Scalar::Kind k) {
    switch (k) {
        case Scalar::Kind::None:
            return "no argument";
        case Scalar::Kind::Bool:
            return "a bool";
        case Scalar::Kind::Int:
            return "an int";
        case Scalar::Kind::Float:
            return "a float";
        case Scalar::Kind::String:
            return "a string";
    }
    return "?";
}

}  // namespace

void ClassRegistry::Add(ClassInfo info) {
    Registry& r = R();
    // The first registration of a name stays. Repeating it for the same class is harmless; using
    // it for another class is logged and ignored.
    if (auto it = r.byName.find(info.name); it != r.byName.end()) {
        if (it->second->type != info.type)
            Log::Error("ClassRegistry: '{}' is already registered for another class", info.name);
        return;
    }
    r.classes.push_back(std::move(info));
    // Taken after the move, since info no longer holds the name by then.
    const ClassInfo* stored = &r.classes.back();
    r.byName.emplace(stored->name, stored);
    r.byType.emplace(stored->type, stored);  // the first name of a class is its name
}

void ClassRegistry::AddMethod(std::type_index type, bool (*isInstance)(const Object*), Method method) {
    Registry& r = R();
    MethodTable* table = nullptr;
    for (MethodTable& t : r.methods)
        if (t.type == type) table = &t;
    if (!table) {
        r.methods.push_back(MethodTable{type, isInstance, {}});
        table = &r.methods.back();
    }
    for (Method& m : table->methods)
        if (m.name == method.name) {
            m = std::move(method);  // registering again replaces
            return;
        }
    table->methods.push_back(std::move(method));
}

const ClassRegistry::ClassInfo* ClassRegistry::Find(std::string_view name) {
    const Registry& r = R();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

std::string_view ClassRegistry::NameOf(const Object* object) {
    if (!object) return {};
    const Registry& r = R();
    // Looks up the dynamic type, so a base pointer still gives the derived class's name. An
    // unregistered class falls back on what the object says of itself.
    if (auto it = r.byType.find(std::type_index(typeid(*object))); it != r.byType.end()) return it->second->name;
    if (auto* c = dynamic_cast<const Component*>(object)) return c->ClassName();
    if (auto* a = dynamic_cast<const DataAsset*>(object)) return a->ClassName();
    return {};
}

bool ClassRegistry::IsA(const Object* object, std::string_view className) {
    const ClassInfo* info = Find(className);
    return object && info && info->isInstance(object);
}

std::unique_ptr<Component> ClassRegistry::CreateComponent(std::string_view name) {
    const ClassInfo* info = Find(name);
    // Null both for an unknown name and for a class registered without a component factory.
    return info && info->createComponent ? info->createComponent() : nullptr;
}

std::unique_ptr<DataAsset> ClassRegistry::CreateAsset(std::string_view name) {
    const ClassInfo* info = Find(name);
    return info && info->createAsset ? info->createAsset() : nullptr;
}

// The result points into a table's vector, so use it before registering further methods for that
// type.
const ClassRegistry::Method* ClassRegistry::FindMethod(const Object* object, std::string_view method) {
    if (!object) return nullptr;
    const Registry& r = R();
    const std::type_index exact(typeid(*object));
    // The exact type goes first, so a method registered for a derived class hides one of the same
    // name on its base, whatever the registration order. Among base tables the earliest registered
    // one wins.
    for (const MethodTable& t : r.methods)
        if (t.type == exact)
            for (const Method& m : t.methods)
                if (m.name == method) return &m;
    for (const MethodTable& t : r.methods)
        if (t.type != exact && t.isInstance(object))
            for (const Method& m : t.methods)
                if (m.name == method) return &m;
    return nullptr;
}

bool ClassRegistry::ArgumentFits(const Method& method, const Scalar& a) {
    switch (method.argument) {
        case Scalar::Kind::None:
            return a.kind == Scalar::Kind::None;
        case Scalar::Kind::Bool:
            return a.kind == Scalar::Kind::Bool;
        case Scalar::Kind::String:
            return a.kind == Scalar::Kind::String;
        case Scalar::Kind::Float:
            // A whole number is accepted where a float is wanted, so 2 need not be written as 2.0.
            return a.kind == Scalar::Kind::Float || a.kind == Scalar::Kind::Int;
        case Scalar::Kind::Int: {
            int dummy;
            // Runs the real conversion and drops the value, so this check cannot disagree with it
            // about which floats count as ints.
            return Convert(a, dummy);
        }
    }
    return false;
}

bool ClassRegistry::Call(Object* object, std::string_view method, const Scalar& argument, std::string& error) {
    const Method* m = FindMethod(object, method);
    if (!m) {
        error = "no method '" + std::string(method) + "' is registered for class '" + std::string(NameOf(object)) + "'";
        return false;
    }
    // The method is invoked only once its argument fits. A false from the call itself produces the
    // same message as a wrong kind.
    if (!ArgumentFits(*m, argument) || !m->call(object, argument)) {
        error =
            "method '" + m->name + "' takes " + KindName(m->argument) + ", the event gives " + KindName(argument.kind);
        return false;
    }
    return true;
}

bool ClassRegistry::Convert(const Scalar& s, bool& out) {
    if (s.kind != Scalar::Kind::Bool) return false;
    out = s.b;
    return true;
}

bool ClassRegistry::Convert(const Scalar& s, int& out) {
    constexpr auto lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    if (s.kind == Scalar::Kind::Int && s.i >= lo && s.i <= hi) {
        out = int(s.i);
        return true;
    }
    // Accepts floats that hold a whole number: 3.0 gives 3, while 2.5 is refused. NaN fails the
    // comparison with its own truncation, and infinity passes that but fails the range test.
    if (s.kind == Scalar::Kind::Float && s.f == std::trunc(s.f) && s.f >= lo && s.f <= hi) {
        out = int(s.f);
        return true;
    }
    return false;
}

bool ClassRegistry::Convert(const Scalar& s, float& out) {
    if (s.kind == Scalar::Kind::Int) {
        // Large ints lose precision here: 16777217 becomes 16777216.
        out = float(s.i);
        return true;
    }
    if (s.kind != Scalar::Kind::Float) return false;
    out = float(s.f);
    return true;
}

bool ClassRegistry::Convert(const Scalar& s, std::string& out) {
    if (s.kind != Scalar::Kind::String) return false;
    out = s.s;
    return true;
}

}  // namespace engine
