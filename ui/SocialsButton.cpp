/*
 * Each handler passes a label and its configured address to one helper, which logs the two
 * together before asking the application to open the address.
 */
#include "ui/SocialsButton.h"

#include "engine/app/Application.h"
#include "engine/log/Log.h"

namespace {
void Open(const std::string& what, const std::string& url) {
    engine::Log::Info(what + url);
    engine::Application::Instance().OpenURL(url);
}
}  // namespace

void SocialsButton::OpenMoreGamesUrl() { Open("Opening More Games URL: ", moreGamesUrl); }

void SocialsButton::OpenDiscordInvite() { Open("Opening Discord: ", verdaluneDiscordUrl); }

void SocialsButton::OpenFeedbackForm() { Open("Opening Feedback Form: ", feedbackUrl); }
