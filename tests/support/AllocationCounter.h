#pragma once
// Counts heap allocations (malloc, so also operator new and Bullet's allocator) between Arm and
// Disarm, to show that hot paths allocate nothing. Not available under sanitizers.

namespace alloc_count {
bool Available();
void Arm();
int Disarm();  // allocations since Arm
}  // namespace alloc_count
