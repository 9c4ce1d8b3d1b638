#pragma once
// The fishing scene's pooled effects: the ripple where the float lands, the
// burst of a bite and the splash of a landed fish, each made once per scene
// and handed out by id.
class VFXPooler;

namespace brindlecove {

void AddPools(VFXPooler& pooler);

}  // namespace brindlecove
