#pragma once
// The title's link buttons: the maker's other games in the store, the maker's
// community chat and a feedback form, each opened in the system browser. The
// addresses are build configuration, never player data.
#include <string>

#include "engine/object/Object.h"

class SocialsButton : public engine::Behaviour {
public:
    std::string moreGamesUrl;         // the maker's page in the phone store
    std::string moreGamesUrlIOS;      // the same page in the other phone store (no operation opens it)
    std::string discordUrl;           // a community chat invitation (no operation opens it)
    std::string verdaluneDiscordUrl;  // the maker's community chat invitation
    std::string feedbackUrl;          // a web feedback form

    void OpenMoreGamesUrl();
    void OpenDiscordInvite();
    void OpenFeedbackForm();
};
