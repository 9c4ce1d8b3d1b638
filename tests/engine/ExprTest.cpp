/*
 * Compiles formulas from text and evaluates them, expecting failures to arrive as error text on
 * the Expression or on its Result. A compile error stays with the Expression and comes back from
 * Evaluate, while a non-finite result belongs to one evaluation and leaves the Expression usable.
 * The only variable is level unless Compile gets a list of names, whose order then fixes the order
 * of positional values.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/expr/Expression.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

TEST(ExprTest, FormulasGiveValuesOrErrors) {
    struct Case {
        const char* formula;
        double level;
        double value;         // checked when error is empty
        const char* error;    // a fragment of the expected error, "" for none
        // Separates formulas that Compile rejects from those that fail only for the given level:
        // 1/level compiles, then fails at level 0.
        bool compiles = true;
    };
    // The unary minus binds looser than the power, so -2^2 is -(2^2) = -4. rint sends 2.5 up to 3,
    // unlike RoundHalfToEven, which would give 2.
    const Case cases[] = {
        {"2^2+12^2", 0, 148, ""},
        {"level", 7, 7, ""},
        {"10 * 1.5^level", 3, 33.75, ""},
        {"2^3^2", 0, 512, ""},  // ^ binds right
        {"-2^2", 0, -4, ""},
        {"(level + 1) * (level + 2) / 2", 4, 15, ""},
        {"level > 2 ? 100 : 10", 3, 100, ""},
        {"min(level, 10) + max(level, 10)", 4, 14, ""},
        {"rint(level / 2)", 5, 3, ""},
        {"sqrt(level) + abs(-1)", 16, 5, ""},
        {"  level*level  ", -3, 9, ""},
        {"1+", 0, 0, "Unexpected end", false},
        {"(1+2", 0, 0, "parenthes", false},
        {"foo + 1", 0, 0, "foo", false},
        {"Level", 0, 0, "Level", false},  // names are case-sensitive
        {"", 0, 0, "empty", false},
        {"10 % 3", 0, 0, "Unexpected", false},
        {"1, 2", 0, 0, "exactly one result", false},
        {"1/0", 0, 0, "not a finite number", true},
        {"1/level", 0, 0, "not a finite number", true},
        {"sqrt(level)", -1, 0, "not a finite number", true},
        {"10^level", 400, 0, "not a finite number", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        Expression e = Expression::Compile(c.formula);
        EXPECT_EQ(e.Ok(), c.compiles) << e.Error();
        Expression::Result r = e.Evaluate(c.level);
        if (std::string(c.error).empty()) {
            ASSERT_TRUE(r.Ok()) << r.error;
            EXPECT_DOUBLE_EQ(r.value, c.value);
        } else {
            EXPECT_FALSE(r.Ok());
            EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
            if (!c.compiles) {
                // Evaluating a formula that never compiled must hand back the compile error
                // itself, so a caller can check the Result alone.
                EXPECT_EQ(r.error, e.Error());
            }
        }
    }
}

TEST(ExprTest, ResultIsErrorOnlyForTheBadLevels) {
    Expression e = Expression::Compile("100 / (level - 2)");
    ASSERT_TRUE(e.Ok());
    // The divisor is 0 at level 2. That failure must leave nothing behind: level 4 then gives 100
    // / 2 = 50.
    EXPECT_FALSE(e.Evaluate(2).Ok());
    EXPECT_DOUBLE_EQ(e.Evaluate(4).value, 50);
    EXPECT_DOUBLE_EQ(e.Evaluate(12).value, 10);
}

TEST(ExprTest, SeveralVariablesByOrderOrByName) {
    Expression e = Expression::Compile("base * growth^level", {"base", "growth", "level"});
    ASSERT_TRUE(e.Ok()) << e.Error();
    const double values[] = {10, 2, 3};
    EXPECT_DOUBLE_EQ(e.Evaluate(values).value, 80);
    // Names decide here, not positions: 5 * 3^1 = 15, and the name the formula doesn't know is
    // ignored.
    EXPECT_DOUBLE_EQ(e.Evaluate({{"level", 1}, {"growth", 3}, {"base", 5}, {"unused", 9}}).value, 15);

    Expression::Result missing = e.Evaluate({{"base", 1}, {"level", 1}});
    EXPECT_FALSE(missing.Ok());
    EXPECT_NE(missing.error.find("growth"), std::string::npos);
    EXPECT_FALSE(e.Evaluate(2.0).Ok());  // one value for three variables

    EXPECT_FALSE(Expression::Compile("level", {"1bad"}).Ok());
    EXPECT_DOUBLE_EQ(Expression::Compile("6*7", {}).Evaluate(std::span<const double>()).value, 42);
}

TEST(ExprTest, BadFormulasNeverLogAndEmptyOnesReport) {
    // Must exist before the first Compile, so that lines logged while compiling are caught too.
    LogCapture cap;
    Expression bad = Expression::Compile("level +* 2");
    Expression inf = Expression::Compile("1/level");
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(bad.Evaluate(i).Ok());
        inf.Evaluate(0);
    }
    EXPECT_TRUE(cap.Lines().empty());

    Expression none;
    EXPECT_FALSE(none.Ok());
    EXPECT_FALSE(none.Evaluate(1).Ok());
    EXPECT_FALSE(none.Error().empty());
}

TEST(ExprTest, MovedExpressionKeepsEvaluating) {
    std::vector<Expression> formulas;
    // The vector grows without a reserve, so earlier expressions are relocated several times and
    // must still read their own level afterwards. Index 4 holds k = 5, hence 5 * 2 = 10 below.
    for (int k = 1; k <= 20; ++k) formulas.push_back(Expression::Compile(std::to_string(k) + " * level"));
    Expression moved = std::move(formulas[4]);
    EXPECT_DOUBLE_EQ(moved.Evaluate(2).value, 10);
    EXPECT_DOUBLE_EQ(formulas[19].Evaluate(2).value, 40);
    EXPECT_EQ(moved.Formula(), "5 * level");
}

}  // namespace
}  // namespace engine
