/*
 * Fills, places and animates the card beside a skill node. SetData writes the texts, price and
 * button state, and Update repeats it while a skill is set, so a change of level or money appears
 * by itself. Show stores the node that LateUpdate then follows, choosing the side and correcting
 * the position. Hide keeps skill and node until its fade completes, so the card stays filled and
 * in place while it disappears. Show sets no content, so SetData has to come first.
 */
#include "ui/SkillTooltip.h"

#include <algorithm>
#include <cmath>

#include "core/CurrencyFormatter.h"
#include "core/GameManager.h"
#include "core/Skill.h"
#include "core/SkillManager.h"
#include "engine/locale/Locale.h"
#include "engine/render/Renderer.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "presentation/SoundManager.h"
#include "presentation/HubArt.h"
#include "ui/SkillNodeUI.h"
#include "ui/SkillStatText.h"
#include "ui/SkillTooltipManager.h"
#include "ui/HubWidgets.h"

namespace {

std::string Entry(std::string_view key) { return engine::Locale::GetString("Skills", key); }


// Length without tags: every shortest run from "<" to ">" is left out.
int VisibleLength(std::string_view piece) {
    int n = 0;
    bool inTag = false;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        char c = piece[i];
        if (inTag) {
            if (c == '>') inTag = false;
            continue;
        }
        // A "<" with no ">" after it is ordinary text and is counted: "a<b" has length 3.
        if (c == '<' && piece.find('>', i) != std::string_view::npos) {
            inTag = true;
            continue;
        }
        // Count characters, not UTF-8 bytes.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    }
    return n;
}

}  // namespace

void SkillTooltip::Awake() {
    engine::GameObject* go = gameObject();
    // Show and Hide use the group without a null check, so it has to exist before either runs.
    if (!go->GetComponent<engine::CanvasGroup>()) go->AddComponent<engine::CanvasGroup>();
}

engine::CanvasGroup* SkillTooltip::Group() { return gameObject()->GetComponent<engine::CanvasGroup>(); }

bool SkillTooltip::IsShown() const { return gameObject()->ActiveSelf() && currentSkillData; }

std::string SkillTooltip::GetFormattedStats(const Skill& skill, bool isMaxed) const {
    return SkillStatText::GetFormattedStats(skill, isMaxed, valueColor, baseValueColor);
}

void SkillTooltip::SetData(const Skill* skill) {
    if (!skill) return;
    currentSkillData = skill;
    SkillManager* skills = SkillManager::Instance();
    // Without a manager the level counts as 0, and a skill below its maximum is not for sale: the
    // price reads "?" and the button is off.
    int level = skills ? skills->GetSkillLevel(skill->ID) : 0;
    bool maxed = level >= skill->MaxLevel;

    if (engine::Label* title = titleText.Get()) title->SetText(skill->LocalizedName());
    if (engine::Image* icon = iconImage.Get()) {
        icon->sprite = HubArt::SkillGlyph(*skill);
        if (engine::Image* disc = icon->gameObject()->Parent()->GetComponent<engine::Image>())
            disc->color = HubArt::SkillColor(*skill);
    }
    if (engine::Label* stats = statsText.Get()) {
        std::string line = GetFormattedStats(*skill, maxed);
        stats->SetText(line);
        // An empty line hides the label and its parent. The parent is spared when it is the card
        // itself, which would otherwise vanish for a skill without numbers.
        SetShown(stats->gameObject(), !line.empty());
        // A backing box around the stats goes with them: no empty box for a skill without numbers.
        if (engine::GameObject* back = stats->gameObject()->Parent(); back && back != gameObject())
            SetShown(back, !line.empty());
    }
    if (engine::Label* levelLabel = levelText.Get()) {
        SetShown(levelLabel->gameObject(), skill->MaxLevel > 1);
        if (skill->MaxLevel > 1) levelLabel->SetText(engine::Format(Entry("#ui.text.level"), level, skill->MaxLevel));
    }
    if (engine::Label* description = descriptionText.Get()) description->SetText(FormatDescription(*skill));

    engine::Button* buy = buyButton.Get();
    engine::Label* cost = costText.Get();
    if (!maxed) {
        double price = skills ? skills->CalculateUpgradeCost(*skill) : SkillManager::kNotForSale;
        GameManager* gm = GameManager::Instance();
        // A price has to lie below kNotForSale to be shown and bought; money equal to the price is
        // enough.
        bool forSale = price < SkillManager::kNotForSale;
        if (cost) {
            cost->SetText(engine::Format(Entry("#ui.text.cost"), forSale ? CurrencyFormatter::FormatMoney(price) : "?"));
            cost->color = costColor;
        }
        if (buy) buy->SetInteractable(forSale && gm && price <= gm->totalMoney);
    } else {
        if (cost) {
            cost->SetText(Entry("#ui.text.maxlevel"));
            cost->color = maxedColor;
        }
        if (buy) buy->SetInteractable(false);
    }
}

std::string SkillTooltip::FormatDescription(const Skill& skill) const {
    std::string text = skill.LocalizedDescription();
    if (text.empty()) return "No description available.";
    std::string hex = SkillStatText::HexRGB(valueColor);
    std::string value = engine::FormatNumber(skill.bonusValue, "G", engine::Culture::Invariant());

    // Replaced before the bracket loop below, which would otherwise strip the brackets and show
    // the word effectValue. A plus sign right before the token joins the coloured part: with a
    // bonus of 5, "+[effectValue]" shows a coloured "+5".
    const std::string token = "[effectValue]";
    if (std::size_t first = text.find(token); first != std::string::npos) {
        bool plus = first > 0 && text[first - 1] == '+';
        std::string pattern = plus ? "+" + token : token;
        text = engine::Replace(text, pattern, "<color=#" + hex + ">" + (plus ? "+" : "") + value + "</color>");
    }

    std::string out;
    std::size_t pos = 0;
    while (true) {
        std::size_t open = text.find('[', pos);
        std::size_t close = open == std::string::npos ? std::string::npos : text.find(']', open);
        // An opening bracket without a closing one ends the search and the rest is copied
        // unchanged, so "a [b" keeps its bracket.
        if (open == std::string::npos || close == std::string::npos) {
            out += text.substr(pos);
            break;
        }
        out += text.substr(pos, open - pos);
        out += "<color=#" + hex + ">" + text.substr(open + 1, close - open - 1) + "</color>";
        pos = close + 1;
    }
    return InsertNewLines(out, maxLineCharacters);
}

std::string SkillTooltip::InsertNewLines(const std::string& text, int lineLength) {
    if (text.empty()) return text;
    std::string out;
    int line = 0;
    for (const std::string& piece : engine::Split(text, ' ')) {
        int length = VisibleLength(piece);
        if (line != 0) {
            // Counts the blank before the piece is tested. With lineLength 10, "abcd efghi jk"
            // gives 4, then 5 + 5 = 10, which still fits, then 11 + 2 = 13, so "jk" starts a new
            // line with length 2.
            line += 1;
            if (line + length <= lineLength) {
                out += ' ';
            } else {
                out += '\n';
                line = 0;
            }
        }
        out += piece;
        line += length;
    }
    return out;
}

void SkillTooltip::Show(engine::GameObject* nodeTransform) {
    targetNode = engine::Ref<engine::GameObject>(nodeTransform);
    engine::GameObject* go = gameObject();
    engine::CanvasGroup* group = Group();
    // A fade-out still running would otherwise go on and, at its end, switch off the card just
    // reopened. The rotation runs on the object and the fade on the group, so both are killed.
    engine::Tweens::Kill(go);
    engine::Tweens::Kill(group);
    SoundManager::PlaySound("Tooltip_Pop");
    if (nodeTransform) go->SetPosition(nodeTransform->Position() + positionOffset * CanvasScale());
    go->SetActive(true);
    group->SetAlpha(0.0f);
    go->SetLocalRotation(rotationAmount);
    engine::Tweens::Fade(group, 1.0f, showDuration).SetEase(engine::Ease::OutQuad).SetUpdate(true);
    engine::Tweens::Rotate(go, 0.0f, showDuration).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

void SkillTooltip::Hide() {
    engine::GameObject* go = gameObject();
    engine::CanvasGroup* group = Group();
    engine::Tweens::Kill(go);
    engine::Tweens::Kill(group);
    engine::Ref<SkillTooltip> self(this);
    engine::Tweens::Fade(group, 0.0f, hideDuration)
        .SetEase(engine::Ease::InQuad)
        .SetUpdate(true)
        .OnComplete([self] {
            // The card may be gone when the fade ends, so it is reached through a Ref. Clearing
            // the skill stops the refresh in Update, and clearing the node stops LateUpdate from
            // moving the card.
            if (SkillTooltip* t = self.Get()) {
                t->gameObject()->SetActive(false);
                t->currentSkillData = nullptr;
                t->targetNode.Reset();
            }
        });
}

void SkillTooltip::Shake() {
    engine::GameObject* go = gameObject();
    // Ends a pop-in or an earlier shake and returns to rest first, so that quick purchases don't
    // punch from an already tilted or enlarged pose. The fade on the group goes on.
    engine::Tweens::Kill(go, /*complete=*/true);
    go->SetLocalRotation(0.0f);
    go->SetLocalScale({1.0f, 1.0f});
    engine::Tweens::PunchRotation(go, shakeStrength, shakeDuration, shakeVibrato, 1.0f).SetUpdate(true);
    engine::Tweens::PunchScale(go, engine::Vec2{shakeScale, shakeScale}, shakeDuration, shakeVibrato, 1.0f)
        .SetUpdate(true);
}

void SkillTooltip::OnBuyButtonClicked() {
    if (SkillTooltipManager* manager = SkillTooltipManager::Instance())
        if (SkillNodeUI* node = manager->GetCurrentNode()) node->OnSkillBought();
}

void SkillTooltip::Update() {
    if (currentSkillData) SetData(currentSkillData);
}

float SkillTooltip::CanvasScale() const {
    engine::RectTransform* rt = engine::RectTransform::Of(gameObject());
    engine::Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
    engine::Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
    return root ? root->ScaleFactor() : 1.0f;
}

void SkillTooltip::LateUpdate() {
    engine::GameObject* node = targetNode.Get();
    if (!node || !node->ActiveInHierarchy()) return;
    engine::GameObject* go = gameObject();
    float scale = CanvasScale();
    // Each frame starts again from the normal side, so ClipsTop judges that position. Testing the
    // flipped card instead would find room at the top and send it back, switching sides every
    // other frame.
    go->SetPosition(node->Position() + positionOffset * scale);
    if (ClipsTop()) go->SetPosition(node->Position() + flippedPositionOffset * scale);
    KeepOnScreen();
}

void SkillTooltip::StableScreenCorners(engine::Vec2 out[4]) {
    // Measured without the pop-in's rotation and the shake's scale, so the bounds hold still.
    engine::GameObject* go = gameObject();
    // Callers check for the RectTransform first, since it is used here without a test. Scale and
    // rotation are put back before returning, so running tweens keep their pose.
    engine::RectTransform* rt = engine::RectTransform::Of(go);
    engine::Vec2 scale = go->LocalScale();
    float rotation = go->LocalRotation();
    go->SetLocalScale({1.0f, 1.0f});
    go->SetLocalRotation(0.0f);
    rt->GetScreenCorners(out);
    go->SetLocalScale(scale);
    go->SetLocalRotation(rotation);
}

bool SkillTooltip::ClipsTop() {
    if (!engine::RectTransform::Of(gameObject())) return false;
    engine::Vec2 corners[4];
    StableScreenCorners(corners);
    // Screen points run top-down: above the top edge is below the inset.
    float top = topInset * CanvasScale();
    return std::any_of(corners, corners + 4, [top](engine::Vec2 c) { return c.y < top; });
}

void SkillTooltip::KeepOnScreen() {
    engine::RectTransform* rt = engine::RectTransform::Of(gameObject());
    engine::Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
    engine::Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
    if (!root) return;
    engine::Vec2 corners[4];
    StableScreenCorners(corners);
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const engine::Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    engine::TextureSize screen = engine::Renderer::Instance().OutputSize();
    // The shift is in screen pixels, and a later line overwrites an earlier one. With a height of
    // 1080, top 40 and a card from -20 to 1100, the bottom asks for -20, then the top sets 60.
    engine::Vec2 shift{};
    if (maxX > static_cast<float>(screen.width)) shift.x = static_cast<float>(screen.width) - maxX;
    if (minX < 0.0f) shift.x = -minX;  // the left edge wins over the right
    if (maxY > static_cast<float>(screen.height)) shift.y = static_cast<float>(screen.height) - maxY;
    // The top wins over the bottom: the title and the price stay readable.
    float top = topInset * root->ScaleFactor();
    if (minY < top) shift.y = top - minY;
    if (shift.SqrLength() < 1e-10f) return;
    // The pixel shift is converted as a vector, so the canvas origin doesn't enter. With a matrix
    // that can't be inverted the card stays where it is.
    engine::Affine2 toScreen = root->WorldToScreen();
    if (!toScreen.Invertible()) return;
    engine::GameObject* go = gameObject();
    go->SetPosition(go->Position() + toScreen.Inverse().ApplyVector(shift));
}
