#pragma once
// A formula in a few variables ("level" unless told otherwise), compiled once
// and evaluated many times, over muParser. Nothing here throws or logs: a bad
// formula or a result that is not a finite number comes back as an error text,
// and the caller reports it once with the file and field it came from.
//
//   auto cost = Expression::Compile("10 * 1.5^level");
//   if (!cost.Ok()) report(cost.Error());
//   Expression::Result r = cost.Evaluate(3);   // r.value == 33.75
//
// Syntax is muParser's: ^ is power and binds right ("2^3^2" is 512), unary
// minus binds looser than ^ ("-2^2" is -4), "a ? b : c", min, max, abs, rint,
// sqrt, exp, ln, log10, ... Evaluating is not thread-safe (main thread only).
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Expression {
public:
    struct Result {
        double value = 0.0;
        std::string error;  // empty when the value is good
        bool Ok() const { return error.empty(); }
        explicit operator bool() const { return Ok(); }
    };

    // An empty expression: every Evaluate reports that nothing was compiled.
    Expression();
    ~Expression();
    Expression(Expression&&) noexcept;
    Expression& operator=(Expression&&) noexcept;

    static Expression Compile(std::string_view formula, std::vector<std::string> variables = {"level"});

    bool Ok() const { return parser_ != nullptr && error_.empty(); }
    // Why Compile failed ("" when it did not).
    const std::string& Error() const { return error_; }
    const std::string& Formula() const { return formula_; }
    const std::vector<std::string>& Variables() const { return variables_; }

    // For a one-variable formula (the usual "level").
    Result Evaluate(double value) const;
    // One value per variable, in the order given to Compile.
    Result Evaluate(std::span<const double> values) const;
    // By name; a variable with no value is an error, extra names are ignored.
    Result Evaluate(const std::map<std::string, double, std::less<>>& values) const;

private:
    struct Parser;  // the muParser instance and the variables it reads, at fixed addresses

    std::string formula_;
    std::string error_;
    std::vector<std::string> variables_;
    std::unique_ptr<Parser> parser_;

    Result Run() const;
};

}  // namespace engine
