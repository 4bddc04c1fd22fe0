// The scenario-script commands that reach the advertising layer: steering the simulated ads SDK
// (initialisation, the outcome of the next loads, any event of a slot, the reward, closing the
// full-screen ad) and checking what is on screen, the controller's slots and the backdrops drawn.
#pragma once

namespace lakerace {

class ScriptCommands;
class ScriptContext;

void register_ads_script_commands(ScriptCommands& commands);

// Moves the ads SDK's manual clock by the frame's time before each frame of `context`, so
// whatever the SDK delivers in a frame's time reaches the game in that frame. Does nothing
// without an SDK.
void keep_ads_sdk_in_step(ScriptContext& context);

}  // namespace lakerace
