#pragma once

namespace engine {

// Registers the UI components under their class names for content files (idempotent).
void RegisterUiClasses();

}  // namespace engine
