#pragma once
// One dot of the money graph: what happened at its moment, shown in the
// scene's shared hover tooltip while the pointer rests on it.
#include <string>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "services/AnalyticsLogger.h"

namespace engine {
class RectTransform;
}

// One charted row of an economy log: the row's record, and its money cells
// read as the doubles they were written as, so a fortune beyond the integer
// range keeps its size on the chart and in the tooltip.
struct GraphPoint {
    LogEntry entry;
    double totalMoney = 0.0;
    double changeAmount = 0.0;
    double skillCost = 0.0;
    double moneyGained = 0.0;

    explicit GraphPoint(const std::vector<std::string>& cells);
};

namespace DefaultNamespace::Analytics {

class GraphDotInstance : public engine::Behaviour,
                         public engine::IPointerEnterHandler,
                         public engine::IPointerExitHandler {
public:
    engine::Ref<engine::RectTransform> rectTransform;
    std::string eventTitle;
    std::string tooltipText;

    void ConstructEventData(const GraphPoint& point);

    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
};

}  // namespace DefaultNamespace::Analytics
