#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

#include "common/gui/plaintext.h"
#include "support/plaintextwatch.h"
#include "support/seamguard.h"
#include "support/testutil.h"

namespace {

// Runs every test inside the seam guard tests/CMakeLists.txt chose for the program, so that its
// stand-ins are in place before the fixture is made and every seam is back after it is gone.
class SeamsPerTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { guard_ = testutil::MakeTestSeamGuard(); }
    void OnTestEnd(const ::testing::TestInfo&) override { guard_.reset(); }

private:
    std::unique_ptr<testutil::SeamGuard> guard_;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    KeepTextsPlain(app);
    plaintextwatch::WatchShownTexts(app);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SeamsPerTest);
    return testutil::SkipAwareResult(RUN_ALL_TESTS());
}
