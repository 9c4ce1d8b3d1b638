#pragma once
// The title screen's question which save to keep when the cloud save and the
// local one differ: the two saves side by side (day, money, fish caught, time
// played, last saved) and a button for each. It closes at once when opened
// without a pending conflict; a choice resolves the conflict through the cloud
// service and closes it.
#include <string>

#include "engine/event/Event.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace Brindlecove::UI {

class ConflictPromptPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Label> localDay, localMoney, localFish, localPlayTime, localSavedAt;
    engine::Ref<engine::Label> cloudDay, cloudMoney, cloudFish, cloudPlayTime, cloudSavedAt;
    // Keys of the "Skills" table; the text itself shows when the table has no entry.
    std::string dayLabel = "Day: ";
    std::string moneyLabel = "Money: ";
    std::string fishLabel = "Fish Caught: ";
    std::string playTimeLabel = "Time Played: ";
    std::string savedAtLabel = "Last Saved: ";
    engine::Ref<engine::Button> useLocalButton;
    engine::Ref<engine::Button> useCloudButton;

    // Fills both columns, or hides the panel when nothing is pending.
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
