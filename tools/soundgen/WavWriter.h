#pragma once
// 16-bit PCM WAV output, mono.

#include <string>

#include "Synth.h"

namespace soundgen {

// Clips to -1..1 and writes the file; false when it cannot be written.
bool WriteWav(const std::string& path, const Buffer& samples, int rate = kRate);

}  // namespace soundgen
