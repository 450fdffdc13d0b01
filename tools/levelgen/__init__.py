"""Level generator modules: each level module exposes LEVELS, a map from level number to the
function that writes that level's scene and level data."""
