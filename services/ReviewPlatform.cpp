/*
 * Both overrides throw std::runtime_error instead of returning an empty name or a null client, so
 * a caller has to catch the exception around either question.
 */
#include "services/ReviewPlatform.h"

#include <stdexcept>

namespace {

class DesktopReviewPlatform final : public ReviewPlatform {
public:
    std::string InstallerPackageName() override {
        throw std::runtime_error("this platform has no phone package manager");
    }
    std::unique_ptr<ReviewClient> CreateReviewClient() override {
        throw std::runtime_error("this platform has no store review client");
    }
};

}  // namespace

std::shared_ptr<ReviewPlatform> MakeDesktopReviewPlatform() { return std::make_shared<DesktopReviewPlatform>(); }
