#pragma once
// Every clip the game ships: its address, what it is for, and how it is made.

#include <vector>

#include "Synth.h"

namespace soundgen {

struct Clip {
    const char* name;  // the AudioClip's address and file name
    const char* use;
    bool loop;
    Buffer (*make)(Noise& n);
};

const std::vector<Clip>& AllClips();

}  // namespace soundgen
