/*
 * Looks up the running engine anew on each call, caching nothing.
 */
#include "engine/input/Input.h"

#include "engine/app/Engine.h"

namespace engine {

InputState& Input::State() { return Engine::Instance().Input(); }

}  // namespace engine
