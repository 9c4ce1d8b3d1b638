#pragma once
// Opening the money graph screen: the scene's name, the log it charts, and
// the developer command that opens it on the newest log of the data folder.
#include <string>

namespace devtools {

inline constexpr const char* kMoneyGraphScene = "MoneyGraph";

// The economy log the next money graph scene charts (a path to a ".csv");
// empty: the newest log in the data folder.
void SetMoneyGraphLog(const std::string& path);
const std::string& MoneyGraphLog();

// The newest "money_log_*.csv" in `folder` by the start time in its name;
// empty when there is none.
std::string NewestMoneyLog(const std::string& folder);

// Writes the running session's waiting log rows, then loads the money graph
// scene on the newest log of the data folder. False, with an error logged and
// nothing loaded, when the folder holds no log.
bool OpenMoneyGraphOnNewestLog();

}  // namespace devtools
