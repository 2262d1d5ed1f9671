// Keeps the game library non-empty until its first subsystem lands.
namespace qm { int qm_game_anchor = 0; }
