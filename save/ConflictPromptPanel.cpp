/*
 * Shows two save summaries side by side and passes the player's pick to the cloud save service.
 * Enabling the panel fills the labels from the service's pending summaries and hooks up the
 * buttons; disabling it drops both subscriptions. Either button resolves the conflict and then
 * hides the panel.
 */
#include "save/ConflictPromptPanel.h"

#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "presentation/QuavUtil.h"
#include "save/SaveSummary.h"
#include "save/SteamCloudSaveService.h"

namespace Brindlecove::UI {

using Brindlecove::Save::ConflictChoice;
using Brindlecove::Save::SaveSummary;
using Brindlecove::Save::SteamCloudSaveService;

namespace {

std::string LabelText(const std::string& key) {
    // An empty result or one starting with '#' is treated as a missing entry, and the key itself
    // is shown. That is why the default keys are readable text such as "Day: ".
    std::string text = Quav::QuavUtil::LocalizeString(key);
    return text.empty() || text[0] == '#' ? key : text;
}

void SetLine(const engine::Ref<engine::Label>& line, const std::string& label, const std::string& value) {
    if (engine::Label* text = line.Get()) text->SetText(LabelText(label) + value);
}

}  // namespace

void ConflictPromptPanel::OnEnable() {
    Populate();
    // The click handlers hold this reference instead of a bare `this` and test it, so a click that
    // comes after the panel is gone does nothing.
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
    if (!service || !service->HasPendingConflict) {
        gameObject()->SetActive(false);
        return;
    }
    auto fill = [this](const SaveSummary& s, const engine::Ref<engine::Label>& day, const engine::Ref<engine::Label>& money,
                       const engine::Ref<engine::Label>& fish, const engine::Ref<engine::Label>& playTime,
                       const engine::Ref<engine::Label>& savedAt) {
        SetLine(day, dayLabel, std::to_string(s.day));
        SetLine(money, moneyLabel, s.FormatMoney());
        SetLine(fish, fishLabel, std::to_string(s.totalFishCaught));
        SetLine(playTime, playTimeLabel, s.FormatPlayTime());
        SetLine(savedAt, savedAtLabel, s.FormatSavedAt());
    };
    // The five labels share one type, so the compiler cannot catch a swap: their order here must
    // match the parameters of `fill`.
    fill(service->PendingLocalSummary, localDay, localMoney, localFish, localPlayTime, localSavedAt);
    fill(service->PendingCloudSummary, cloudDay, cloudMoney, cloudFish, cloudPlayTime, cloudSavedAt);
}

void ConflictPromptPanel::OnUseLocal() {
    // The panel closes even when there is no service to tell.
    if (SteamCloudSaveService* service = SteamCloudSaveService::Instance()) service->ResolveConflict(ConflictChoice::UseLocal);
    gameObject()->SetActive(false);
}

void ConflictPromptPanel::OnUseCloud() {
    if (SteamCloudSaveService* service = SteamCloudSaveService::Instance()) service->ResolveConflict(ConflictChoice::UseCloud);
    gameObject()->SetActive(false);
}

}  // namespace Brindlecove::UI
