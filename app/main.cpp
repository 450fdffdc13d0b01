#include "engine/core/Core.h"
int main() { engine::Engine::Reset(); engine::Engine::Step(1.f/60); return 0; }
