#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

#include "support/coreseams.h"
#include "support/testutil.h"

namespace {

// Runs every test inside the shared modules' seam guard, so that every seam a test sets is back
// after its fixture is gone.
class SeamsPerTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { guard_ = std::make_unique<testutil::CoreSeamGuard>(); }
    void OnTestEnd(const ::testing::TestInfo&) override { guard_.reset(); }

private:
    std::unique_ptr<testutil::CoreSeamGuard> guard_;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SeamsPerTest);
    return testutil::SkipAwareResult(RUN_ALL_TESTS());
}
