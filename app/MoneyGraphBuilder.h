#pragma once
// The developer money graph scene ("MoneyGraph"): the chart of one economy
// log (devtools::MoneyGraphLog, else the newest in the data folder) with its
// title, peak and time lines, axis labels and the shared hover tooltip.
namespace engine {
class Scene;
}

namespace brindlecove {

void BuildMoneyGraphScene(engine::Scene& scene);

}  // namespace brindlecove
