#pragma once
// The title screen's question which save to keep when the cloud save and the
// local one differ. It closes at once when opened without a pending conflict;
// a choice resolves the conflict through the cloud service and closes it.
#include "engine/event/Event.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
}

namespace Brindlecove::UI {

class ConflictPromptPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Button> useLocalButton;
    engine::Ref<engine::Button> useCloudButton;

    // Hides the panel when nothing is pending.
    void Populate();
    void OnUseLocal();
    void OnUseCloud();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription localClick_;
    engine::Subscription cloudClick_;
};

}  // namespace Brindlecove::UI
