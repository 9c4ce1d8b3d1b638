/*
 * Turns one row of the economy log into the tooltip of a graph dot. The GraphPoint constructor
 * reads the money cells, ConstructEventData formats title and body from them once, and the pointer
 * handlers show and hide that stored text in the shared SimpleTooltip. ConstructEventData has to
 * run before the pointer arrives, since OnPointerEnter shows whatever text is there.
 */
#include "devtools/GraphDotInstance.h"

#include <cmath>
#include <optional>

#include "core/CurrencyFormatter.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/RectTransform.h"
#include "ui/SimpleTooltip.h"

namespace {

// The columns of the money cells (the header row of the log names them).
constexpr int kTotalMoney = 1, kChangeAmount = 2, kSkillCost = 9, kMoneyGained = 14;

// A missing column, unreadable text and a non-finite number all read as 0. GraphRenderer accepts
// rows from 13 cells up, so column 14 can be absent, and the gained money is then 0.
double MoneyCell(const std::vector<std::string>& cells, int column) {
    if (static_cast<std::size_t>(column) >= cells.size()) return 0.0;
    std::optional<double> v = engine::ParseDoubleInvariant(cells[static_cast<std::size_t>(column)]);
    return v && std::isfinite(*v) ? *v : 0.0;
}

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, as an empty one matches at every
// position and the loop would never end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

GraphPoint::GraphPoint(const std::vector<std::string>& cells)
    : entry(cells),
      totalMoney(MoneyCell(cells, kTotalMoney)),
      changeAmount(MoneyCell(cells, kChangeAmount)),
      skillCost(MoneyCell(cells, kSkillCost)),
      moneyGained(MoneyCell(cells, kMoneyGained)) {}

namespace DefaultNamespace::Analytics {

// The money lines come first for every event, and the event type picks the rest; an unlisted type
// still shows its name.
void GraphDotInstance::ConstructEventData(const GraphPoint& point) {
    const LogEntry& entry = point.entry;
    eventTitle = engine::Format("{0} @ {1:F1}s", entry.EventType, entry.Timestamp);
    // The shared tooltip's body is left-aligned already, so its lines carry no alignment tag.
    std::string text = "Money: <b>" + CurrencyFormatter::FormatMoney(point.totalMoney) + "</b>\n";
    text += "Change: <b>" + CurrencyFormatter::FormatMoney(point.changeAmount) + "</b>\n";
    text += "----------\n";
    if (entry.EventType == "Initial") {
        text += "<b>Session Started</b>\n";
    } else if (entry.EventType == "CaughtFish") {
        text += "<b>" + entry.FishRarity + " " + entry.FishName + "</b>\n";
    } else if (entry.EventType == "BoughtUpgrade") {
        text += "<b>Skill: " + entry.SkillID + "</b>\n";
        text += "Cost: " + CurrencyFormatter::FormatMoney(point.skillCost) + "\n";
    } else if (entry.EventType == "EndOfDay") {
        text += "<b>End of Day: " + entry.AreaID + "</b>\n";
        text += "Gained: " + CurrencyFormatter::FormatMoney(point.moneyGained) + "\n";
        text += engine::Format("Pond Lvl: {0}", entry.PondLevel) + "\n";
        text += "--- Fish ---\n";
        // The summary separates its entries with semicolons, so "A;B" becomes two lines.
        text += (entry.FishCaughtSummary.empty() ? "No Fish" : ReplaceAll(entry.FishCaughtSummary, ";", "\n")) + "\n";
    } else {
        text += "<b>" + entry.EventType + "</b> (Unknown)\n";
    }
    tooltipText = std::move(text);
}

void GraphDotInstance::OnPointerEnter(engine::PointerEventData&) {
    // Looked up on each entry, so the tooltip is placed by the dot's own rectangle even if the
    // field was never set.
    rectTransform = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(gameObject()));
    if (SimpleTooltip* tooltip = SimpleTooltip::Instance())
        tooltip->ShowTooltip(tooltipText, rectTransform.Get(), {-2.0f, 5.0f}, eventTitle, true);
}

void GraphDotInstance::OnPointerExit(engine::PointerEventData& e) {
    SimpleTooltip* tooltip = SimpleTooltip::Instance();
    // Without a tooltip there is nothing to hide, and the position is not logged either.
    if (!tooltip) return;
    tooltip->HideTooltip();
    engine::Log::Info(engine::Format("OnPointerExit: ({0:F1}, {1:F1})", e.position.x, e.position.y));
}

}  // namespace DefaultNamespace::Analytics
