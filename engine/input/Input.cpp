#include "engine/input/Input.h"

#include "engine/app/Engine.h"

namespace engine {

InputState& Input::State() { return Engine::Current().Input(); }

}  // namespace engine
