#pragma once
// Identity of "this object's member function M": how events remove a handler and how delayed
// calls are cancelled by method, the way the game's scripts refer to them by name.

#include <array>
#include <cstring>
#include <typeinfo>

namespace engine {

struct MemberKey {
    const void* object = nullptr;
    const std::type_info* type = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};

    template <class M>
    static MemberKey Of(const void* object, M member) {
        static_assert(sizeof(M) <= sizeof(bytes), "member pointer too large");
        MemberKey k;
        k.object = object;
        k.type = &typeid(M);
        std::memcpy(k.bytes.data(), &member, sizeof(M));
        return k;
    }

    bool Valid() const { return type != nullptr; }
    bool operator==(const MemberKey& o) const {
        return object == o.object && type && o.type && *type == *o.type && bytes == o.bytes;
    }
};

}  // namespace engine
