/*
 * Keeps the known shader names in one table, filled from the built-ins on first use, which every
 * lookup and edit shares.
 */
#include "engine/render/ShaderRegistry.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<std::string> MakeBuiltIns() {
    return {std::begin(ShaderRegistry::kBuiltIn), std::end(ShaderRegistry::kBuiltIn)};
}

std::vector<std::string>& Table() {
    static std::vector<std::string> names = MakeBuiltIns();
    return names;
}

}  // namespace

// The result points into the table, so use it before the next Register, Unregister or Reset, which
// can move or destroy the string.
const std::string* ShaderRegistry::Find(std::string_view name) {
    for (const std::string& n : Table())
        if (n == name) return &n;
    return nullptr;
}

void ShaderRegistry::Register(std::string_view name) {
    if (!name.empty() && !Find(name)) Table().emplace_back(name);
}

void ShaderRegistry::Unregister(std::string_view name) {
    std::erase_if(Table(), [name](const std::string& n) { return n == name; });
}

void ShaderRegistry::Reset() {
    Table() = MakeBuiltIns();
}

const std::vector<std::string>& ShaderRegistry::Names() {
    return Table();
}

}  // namespace engine
