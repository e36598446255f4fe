// The seam guard of a window test program: built once per guard, with its header and class named
// by tests/CMakeLists.txt (TASTIVIA_SEAM_GUARD_HEADER, TASTIVIA_SEAM_GUARD).

#include <memory>

#include TASTIVIA_SEAM_GUARD_HEADER

std::unique_ptr<testutil::SeamGuard> testutil::MakeTestSeamGuard()
{
    return std::make_unique<testutil::TASTIVIA_SEAM_GUARD>();
}
