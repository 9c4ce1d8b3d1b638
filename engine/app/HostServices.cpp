#include "engine/app/HostServices.h"

namespace engine {

HostServices::HostServices() : culture(*Culture::FromName("en-US")) {}

HostServices::~HostServices() = default;

HostServices& HostServices::Detached() {
    // Never destroyed: lines logged from other objects' destructors at exit still find it.
    static HostServices* detached = new HostServices();
    return *detached;
}

}  // namespace engine
