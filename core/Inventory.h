#pragma once
// The day's catch in the fishing scene, in landing order (a double or triple
// catch is one entry with its flag). Never saved; emptied at the next day.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/CaughtFish.h"
#include "engine/event/Event.h"
#include "engine/object/Object.h"

class Inventory : public engine::Behaviour {
public:
    std::vector<CaughtFish> caughtFish;
    // The plain listing ("Caught Fish:\n- Bass (Common) x2\n"), kept when showInventoryText is set.
    std::string inventoryText;
    bool showInventoryText = false;

    static inline engine::Event<const CaughtFish&> OnFishAdded;

    void Start() override;

    void AddFish(const CaughtFish& fish);
    void ClearInventory();
    // fishName + " (" + rarityName + ")" -> (first catch, count), in order of first appearance.
    std::vector<std::pair<std::string, std::pair<CaughtFish, int>>> GetFishCounts() const;
    // Zone XP of the day's catch; pondSkillScale (0..1) scales the additive bonus.
    int CalculateTotalXp(float pondSkillScale) const;
    int CalculateTotalXp() const { return CalculateTotalXp(1.0f); }

private:
    void RefreshText();
};
