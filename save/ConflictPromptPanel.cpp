#include "save/ConflictPromptPanel.h"

#include "engine/ui/Button.h"
#include "save/SteamCloudSaveService.h"

namespace Brindlecove::UI {

using Brindlecove::Save::ConflictChoice;
using Brindlecove::Save::SteamCloudSaveService;

void ConflictPromptPanel::OnEnable() {
    Populate();
    engine::Ref<ConflictPromptPanel> self(this);
    if (engine::Button* local = useLocalButton.Get())
        localClick_ = local->onClick.Add(Handle(), [self] { if (self) self->OnUseLocal(); });
    if (engine::Button* cloud = useCloudButton.Get())
        cloudClick_ = cloud->onClick.Add(Handle(), [self] { if (self) self->OnUseCloud(); });
}

void ConflictPromptPanel::OnDisable() {
    localClick_.Reset();
    cloudClick_.Reset();
}

void ConflictPromptPanel::Populate() {
    SteamCloudSaveService* service = SteamCloudSaveService::Instance();
    if (!service || !service->HasPendingConflict) gameObject()->SetActive(false);
}

void ConflictPromptPanel::OnUseLocal() {
    if (SteamCloudSaveService* service = SteamCloudSaveService::Instance()) service->ResolveConflict(ConflictChoice::UseLocal);
    gameObject()->SetActive(false);
}

void ConflictPromptPanel::OnUseCloud() {
    if (SteamCloudSaveService* service = SteamCloudSaveService::Instance()) service->ResolveConflict(ConflictChoice::UseCloud);
    gameObject()->SetActive(false);
}

}  // namespace Brindlecove::UI
