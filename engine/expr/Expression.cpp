/*
 * Compiles a formula over named variables once with muParser, then evaluates it repeatedly with
 * new numbers. Compile binds each variable to a slot in Parser::values; both full Evaluate forms
 * fill those slots and call Run. Failures come back as text in the result, not as exceptions.
 * Evaluate is const yet writes the shared slots, so calls on one Expression must not overlap.
 */
#include "engine/expr/Expression.h"

#include <cmath>

#include <fmt/format.h>
#include <muParser.h>

namespace engine {

struct Expression::Parser {
    mu::Parser parser;
    std::vector<double> values;  // muParser keeps pointers into this; it is never resized after Compile
};

Expression::Expression() : error_("no formula was compiled") {}
Expression::~Expression() = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;

Expression Expression::Compile(std::string_view formula, std::vector<std::string> variables) {
    Expression e;
    e.formula_ = std::string(formula);
    e.variables_ = std::move(variables);
    e.error_.clear();
    auto p = std::make_unique<Parser>();
    // Sized before DefineVar takes the addresses of the elements.
    p->values.assign(e.variables_.size(), 0.0);
    try {
        for (std::size_t i = 0; i < e.variables_.size(); ++i) p->parser.DefineVar(e.variables_[i], &p->values[i]);
        p->parser.SetExpr(e.formula_);
        // muParser parses on the first Eval; do it now so a bad formula fails here, not mid-game.
        p->parser.Eval();
        // A formula such as "1, 2" yields two results. The trial value itself, computed with every
        // variable at 0, is ignored.
        if (p->parser.GetNumResults() != 1) e.error_ = "the formula must give exactly one result";
    } catch (const mu::Parser::exception_type& ex) {
        e.error_ = ex.GetMsg();
    }
    // The parser is kept only on success; otherwise error_ explains why.
    if (e.error_.empty()) e.parser_ = std::move(p);
    return e;
}

Expression::Result Expression::Run() const {
    Result r;
    try {
        r.value = parser_->parser.Eval();
    } catch (const mu::Parser::exception_type& ex) {
        r.error = ex.GetMsg();
        return r;
    }
    // Callers get 0 and an error instead of infinity or NaN.
    if (!std::isfinite(r.value)) {
        r.error = fmt::format("the result is not a finite number ({})", r.value);
        r.value = 0.0;
    }
    return r;
}

Expression::Result Expression::Evaluate(double value) const {
    return Evaluate(std::span<const double>(&value, 1));
}

// Values are matched by position to the names given to Compile.
Expression::Result Expression::Evaluate(std::span<const double> values) const {
    if (!Ok()) return {0.0, error_};
    if (values.size() != variables_.size())
        return {0.0, fmt::format("expected {} value(s), got {}", variables_.size(), values.size())};
    std::copy(values.begin(), values.end(), parser_->values.begin());
    return Run();
}

// Names the formula did not declare are ignored.
Expression::Result Expression::Evaluate(const std::map<std::string, double, std::less<>>& values) const {
    if (!Ok()) return {0.0, error_};
    for (std::size_t i = 0; i < variables_.size(); ++i) {
        auto it = values.find(variables_[i]);
        if (it == values.end()) return {0.0, fmt::format("no value for '{}'", variables_[i])};
        parser_->values[i] = it->second;
    }
    return Run();
}

}  // namespace engine
