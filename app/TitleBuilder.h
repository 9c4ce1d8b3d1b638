#pragma once
// The title scene's own pieces: the swimmers of the lake, the game's name as
// waving letters, and the row of link buttons.
#include <string>

namespace engine {
class GameObject;
}

namespace brindlecove {

// The addresses behind the link buttons; a blank one hides its button.
struct LinkAddresses {
    std::string moreGames;
    std::string moreGamesIOS;
    std::string discord;
    std::string makerDiscord;
    std::string feedback;

    // The ones this build was configured with.
    static LinkAddresses Configured();
};

// The fish spawner and its template, under the lake's root; the water's
// near-side scenery is drawn above `TitleFishTopOrder`.
inline constexpr int kTitleFishTopOrder = 128;
void BuildTitleFish(engine::GameObject* root);
// The game's name, one letter per element, across the top of the title canvas.
void BuildTitleLetters(engine::GameObject* ui);
// Round buttons in the bottom-left corner, one per configured address.
void BuildLinkButtons(engine::GameObject* ui, const LinkAddresses& links = LinkAddresses::Configured());

}  // namespace brindlecove
