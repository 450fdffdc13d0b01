/*
 * Turns content problems into text, one line each, leaving out empty parts.
 */
#include "engine/assets/ContentProblem.h"

namespace engine {

std::string ContentProblem::ToString() const {
    std::string s = file.empty() ? std::string("<content>") : file;
    if (!object.empty()) s += ": " + object;
    // Without an object it reads "a.json: field scenes: ..."; after an object the field follows a
    // comma.
    if (!field.empty()) s += (object.empty() ? ": field " : ", field ") + field;
    s += ": " + message;
    return s;
}

std::string ToString(const std::vector<ContentProblem>& problems) {
    std::string s;
    for (const ContentProblem& p : problems) {
        s += p.ToString();
        s += '\n';
    }
    return s;
}

}  // namespace engine
