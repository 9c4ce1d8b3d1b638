/*
 * Builds a name from free text, holding each '_' back until another kept character proves it is
 * not trailing.
 */
#include "tests/support/CaseNames.h"

#include <cctype>

std::string CaseName(std::string_view text) {
    std::string out;
    bool gap = false;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            if (gap && !out.empty()) out += '_';
            out += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return out.empty() ? "row" : out;
}
