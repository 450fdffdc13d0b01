#pragma once
// One fault found in content: where it is (file, object, field) and what is wrong, e.g.
//   data/levels/level1.scene.json: object 'Wave 1' (id w1), component ForceWave, field Entities[2].Delay: expected a
//   number

#include <string>
#include <vector>

namespace engine {

struct ContentProblem {
    std::string file;     // as shown to people: "data/levels/level1.scene.json"
    std::string object;   // "object 'Wave 1' (id w1), component ForceWave", "asset 'Soldier' (EntityForceData)"
    std::string field;    // "Entities[2].Delay"; empty when the fault is not in a field
    std::string message;  // "expected a number"

    std::string ToString() const;
};

// One line per problem.
std::string ToString(const std::vector<ContentProblem>& problems);

}  // namespace engine
