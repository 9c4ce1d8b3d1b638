#pragma once
// One save condensed to what a player recognises it by: whether there is one,
// the day, the money, the fish caught, the time played and when it was saved.
// Built from the local store or a snapshot, compared to tell whether a local
// and a cloud save really differ, and shown side by side in the conflict prompt.
#include <cstdint>
#include <string>

namespace Brindlecove::Save {

class PlayerPrefsSnapshot;

struct SaveSummary {
    bool hasSave = false;
    std::int32_t day = 0;
    double money = 0.0;
    std::int32_t totalFishCaught = 0;
    float playTimeSeconds = 0.0f;
    // 0 when the save time was never stamped.
    std::int64_t savedAtUnixMs = 0;

    static SaveSummary FromLocalPlayerPrefs();
    // The all-zero summary without a snapshot.
    static SaveSummary FromSnapshot(const PlayerPrefsSnapshot* snap);

    // Same save flag, day and fish count, play times within 1 s and money
    // within 0.1 % of the mean; the save times are not compared.
    bool LooksEquivalentTo(const SaveSummary& other) const;

    std::string FormatDay() const;
    std::string FormatMoney() const;
    std::string FormatFish() const;
    std::string FormatPlayTime() const;
    // "—" without a stamp; else the device's local time in the current
    // culture's short date and time ("11/14/2023 10:13 PM" in en-US).
    std::string FormatSavedAt() const;
};

}  // namespace Brindlecove::Save
