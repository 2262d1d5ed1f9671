#pragma once
// The engine-level bridge commands: time (step, wait, clock), the log and journal drains, the
// scene (objects, text, tap, screen_pos), touches (touch, release), quit, help and screenshot.
// The app registers its own commands beside these through the same registry.
#include <string>

namespace qm {

void RegisterCoreCommands();
void RegisterSceneCommands();
void RegisterInputCommands();
// world_to_screen, keys.
void RegisterWindowCommands();

// A command that drains one journal channel, e.g. RegisterJournalDrain("sounds", "sounds", "...").
void RegisterJournalDrain(std::string command, std::string channel, std::string summary);

}  // namespace qm
