#pragma once
// Readable names for the rows of parameterised test tables, so a failing row
// is named in the output by what it checks instead of by its index.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

// `text` as a test-name suffix: letters and digits stay, each run of anything
// else becomes one '_' (none at either end); "row" for an empty result.
std::string CaseName(std::string_view text);

// Names each row after its `name` field (the last argument of
// INSTANTIATE_TEST_SUITE_P).
struct NameField {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        return CaseName(info.param.name);
    }
};
