/*
 * Sets up the two sides of the fishing scene's cutscenes. BuildCutsceneManager creates the manager
 * once and fills it from the schedule for the given zones, while AddCutsceneStage equips a scenery
 * root with a timeline player, camera helper, registrar and two props. The props are assembled
 * from simple tinted shapes under one parent each, so a timeline moves a whole gull or boat by
 * moving that parent. Both start inactive and stay out of sight until something activates them.
 */
#include "app/fishing/CutsceneStage.h"

#include "app/LoopUiKit.h"
#include "engine/anim/Timeline.h"
#include "engine/object/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "story/CutsceneCameraHelper.h"
#include "story/CutsceneManager.h"
#include "story/CutsceneSchedule.h"

namespace brindlecove {

using engine::Color;
using engine::GameObject;
using kit::AddSprite;
using kit::Create;

CutsceneManager* BuildCutsceneManager(GameObject* managers, const std::vector<ZoneData*>& zones) {
    GameObject* holder = Create("CutsceneManager", managers);
    auto* cutscenes = holder->AddComponent<CutsceneManager>();
    LoadCutsceneSchedule(*cutscenes, zones);
    return cutscenes;
}

namespace {

// Pip, the harbour gull, as the timelines fly him in.
GameObject* Gull(GameObject* root) {
    // Parts are offset from the gull's own origin and layered by sorting order: shadow 20, body
    // 21, wing and head 22, then eye, beak and hat 23. The beak spans 0.51 to 0.77 across and the
    // head ends at 0.58, so the two overlap without a gap.
    GameObject* gull = Create("CutsceneGull", root);
    AddSprite(Create("Shadow", gull), "shape/soft", {0.9f, 0.25f}, Color(0, 0, 0, 0.18f), 20)->gameObject()->SetLocalPosition({0, -0.42f});
    AddSprite(Create("Body", gull), "shape/circle", {0.95f, 0.62f}, Color::FromHex(0xfbfbf6), 21);
    AddSprite(Create("Wing", gull), "shape/circle", {0.62f, 0.34f}, Color::FromHex(0x9aa8b8), 22)->gameObject()->SetLocalPosition({-0.12f, 0.04f});
    AddSprite(Create("Head", gull), "shape/circle", {0.44f, 0.42f}, Color::FromHex(0xfbfbf6), 22)->gameObject()->SetLocalPosition({0.36f, 0.28f});
    AddSprite(Create("Eye", gull), "shape/circle", {0.08f, 0.08f}, Color::FromHex(0x2a1d18), 23)->gameObject()->SetLocalPosition({0.42f, 0.34f});
    AddSprite(Create("Beak", gull), "shape/rounded", {0.26f, 0.09f}, Color::FromHex(0xf2a22a), 23)->gameObject()->SetLocalPosition({0.64f, 0.24f});
    AddSprite(Create("Hat", gull), "shape/rounded", {0.3f, 0.12f}, Color::FromHex(0x23364d), 23)->gameObject()->SetLocalPosition({0.34f, 0.52f});
    gull->SetActive(false);
    return gull;
}

// The lighthouse keeper's rowing boat.
GameObject* Boat(GameObject* root) {
    // The boat uses orders 6 to 11, below the gull's 20 to 23, so the gull is drawn in front when
    // they cross. The cap comes after the face because it covers the top of it.
    GameObject* boat = Create("CutsceneBoat", root);
    AddSprite(Create("Wake", boat), "shape/soft", {2.4f, 0.5f}, Color(1, 1, 1, 0.35f), 6)->gameObject()->SetLocalPosition({-0.5f, -0.3f});
    AddSprite(Create("Hull", boat), "shape/rounded", {1.8f, 0.48f}, Color::FromHex(0x8d5f3f), 8);
    AddSprite(Create("Rim", boat), "shape/rounded", {1.9f, 0.14f}, Color::FromHex(0x5e3b22), 9)->gameObject()->SetLocalPosition({0, 0.22f});
    AddSprite(Create("Keeper", boat), "shape/circle", {0.42f, 0.5f}, Color::FromHex(0x3d7a6a), 9)->gameObject()->SetLocalPosition({0.1f, 0.5f});
    AddSprite(Create("Face", boat), "shape/circle", {0.3f, 0.3f}, Color::FromHex(0xa86a45), 10)->gameObject()->SetLocalPosition({0.1f, 0.86f});
    AddSprite(Create("Cap", boat), "shape/circle", {0.32f, 0.18f}, Color::FromHex(0xc8473c), 11)->gameObject()->SetLocalPosition({0.1f, 1.0f});
    AddSprite(Create("Oar", boat), "shape/rounded", {0.08f, 1.1f}, Color::FromHex(0xcdb98a), 10)->gameObject()->SetLocalPosition({-0.3f, 0.3f});
    boat->SetActive(false);
    return boat;
}

}  // namespace

void AddCutsceneStage(GameObject* root, GameObject* mark) {
    auto* player = root->AddComponent<engine::TimelinePlayer>();
    GameObject* gull = Gull(root);
    GameObject* boat = Boat(root);
    // Timelines reach the props by these binding names, so a renamed key must be changed in the
    // timeline content as well.
    player->Bind("CutsceneGull", gull);
    player->Bind("CutsceneBoat", boat);
    auto* helper = root->AddComponent<CutsceneCameraHelper>();
    helper->targetObject = engine::Ref<GameObject>(mark);
    // The second camera target is the gull object itself, which is why the props are built before
    // the helper is wired.
    helper->secondaryTargetObject = engine::Ref<GameObject>(gull);
    root->AddComponent<ZoneCutsceneRegistrar>();
}

}  // namespace brindlecove
