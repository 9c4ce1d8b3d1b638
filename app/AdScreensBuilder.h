#pragma once
// The looks of the ad screens: the reward popup's template "UI/AdRewardPopup"
// (offer view, reward view and the amount between them) and the local ad
// network's full-screen card, each built when the game asks for one.
#include <string>

#include "services/AdNetwork.h"

class AdRewardPopup;
class LocalAdCard;

namespace brindlecove {

AdRewardPopup* BuildAdRewardPopup(const std::string& objectName);
LocalAdCard* BuildLocalAdCard(AdFormat format);
// Hands both looks to the game's ad classes.
void RegisterAdScreens();

}  // namespace brindlecove
