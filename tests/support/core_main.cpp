#include <QCoreApplication>
#include <gtest/gtest.h>

#include "support/testutil.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return testutil::SkipAwareResult(RUN_ALL_TESTS());
}
