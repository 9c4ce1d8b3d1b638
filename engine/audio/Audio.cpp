/*
 * Looks the device up in the current engine on each call.
 */
#include "engine/audio/Audio.h"

#include "engine/app/Engine.h"

namespace engine {

AudioDevice& Audio::Device() { return Engine::Instance().Audio(); }

}  // namespace engine
