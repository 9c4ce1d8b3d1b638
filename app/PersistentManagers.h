#pragma once

namespace brindlecove {

// Creates the long-lived managers that every scene relies on, once; later
// calls find them alive and do nothing. Each scene builder runs it first, so
// any scene can be the first one (the title, or `--scene` for testing).
void EnsurePersistentManagers();

}  // namespace brindlecove
