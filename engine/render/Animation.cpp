#include "engine/render/Animation.h"

#include "engine/assets/Reflect.h"

namespace engine {

void Animation::Play(std::string_view clipName) {
    if (clip != clipName) clip.assign(clipName);
    ++playCount_;
}

void Animation::Reflect(Fields& f) { f("clip", clip); }

}  // namespace engine
