// Defines one global integer, set to zero, and nothing else.
int overhawk_game_placeholder = 0;
