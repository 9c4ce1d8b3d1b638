/*
 * Passes each helper straight to the engine, so text lookup, the pointer test, logging and
 * survival across scenes follow its rules; only the string table is chosen here.
 */
#include "presentation/QuavUtil.h"

#include "engine/locale/Locale.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/ui/EventSystem.h"

namespace Quav {

std::string QuavUtil::LocalizeString(std::string_view key) { return engine::Locale::GetString(LocalizationTable, key); }

bool QuavUtil::IsPointerOverUI() { return engine::EventSystem::IsPointerOverUI(); }

void QuavUtil::Log(std::string_view message) { engine::Log::Info(message); }

void DontDestroy::Start() { engine::World::Instance().DontDestroyOnLoad(gameObject()); }

}  // namespace Quav
