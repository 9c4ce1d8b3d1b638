#pragma once
// The Kraken event of the fishing scene. Legendary catches in the event's zone
// fill the anomaly meter; a full meter shakes and slides away, the Kraken
// sequence plays (a scream, a shaking camera, darkening water, the first-time
// dialogues and the Kraken's timeline), and the next cast's bite becomes the
// boss fight of the KrakenBossFight on the same object.
//
// The count lives in memory only. Keys: "KrakenCaught" and
// "KrakenSequenceSeen" (int, 1 = true).
#include <array>
#include <memory>
#include <string>

#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/object/Ref.h"
#include "engine/object/SingleInstance.h"

class CaughtFish;
class ZoneData;
struct DialogueSequenceSO;
namespace engine {
class Image;
class RectTransform;
class Tilemap;
struct TimelineAsset;
}  // namespace engine

class KrakenEventManager : public engine::SingleInstance<KrakenEventManager> {
public:
    static constexpr const char* CaughtKey = "KrakenCaught";
    static constexpr const char* SequenceSeenKey = "KrakenSequenceSeen";
    static constexpr engine::Color WaterColorNormal{93.0f / 255.0f, 1.0f, 246.0f / 255.0f, 1.0f};
    static constexpr engine::Color WaterColorKraken{77.0f / 255.0f, 142.0f / 255.0f, 195.0f / 255.0f, 1.0f};

    ZoneData* zoneData = nullptr;
    engine::Ref<engine::GameObject> meterRoot;
    std::array<engine::Ref<engine::Image>, 4> meterSegments;
    engine::Color segmentFilledColor{1.0f, 0.55f, 0.0f, 1.0f};
    engine::Color segmentEmptyColor{0.2f, 0.2f, 0.2f, 0.7f};
    const DialogueSequenceSO* preDialogue = nullptr;
    std::shared_ptr<const engine::TimelineAsset> krakenTimeline;
    const DialogueSequenceSO* postDialogue = nullptr;
    engine::Ref<engine::Tilemap> waterTilemap;
    std::string krakenScreamSoundID = "KrakenScream";
    float krakenShakeDuration = 1.2f;
    float krakenShakeStrength = 0.6f;
    float waterColorLerpDuration = 2.0f;
    float meterSlideInOffset = 1400.0f;
    float meterSlideInDuration = 0.7f;
    float meterSlideInDelay = 0.3f;
    int legendariesRequired = 4;

    // True from the moment the meter fills until the Kraken sequence ends.
    bool IsBossSequenceActive = false;

    // The sequence or the boss fight has the current cast: the fishing loop leaves it be.
    bool HoldsTheCast() const;
    int LegendaryCount() const { return _legendaryCount; }
    bool IsKrakenCaught() const { return _krakenCaught; }
    bool IsSequenceSeen() const { return _sequenceSeen; }
    bool IsWaitingForBossCast() const { return _waitingForBossCast; }

    void MarkKrakenCaught();
    void ResetReadyForKraken() { _waitingForBossCast = false; }
    void Debug_ResetKrakenEvent();
    void Debug_MarkSequenceSeen();
    void Debug_SimulateLegendaryCatch();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RefreshMeterUI(bool animate);
    void OnFishLogged(const CaughtFish& fish);
    void SubscribeToFishLog();
    void SlideMeterIn(float delay);
    void HideMeterForSession();
    void OnBossBite();
    engine::RectTransform* MeterRect() const;
    engine::Routine MeterFullRoutine();
    engine::Routine KrakenSequence();

    int _legendaryCount = 0;
    bool _krakenCaught = false;
    bool _sequenceSeen = false;
    bool _waitingForBossCast = false;
    engine::Vec2 _meterOriginalPos{};
    engine::Subscription fishLogged_;
    engine::Subscription cutsceneEnded_;
};
