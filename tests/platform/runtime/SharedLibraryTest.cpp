// Opening a library while running: a function found by name, and a clear error for a
// missing file or a missing function.

#include <gtest/gtest.h>

#include "platform/runtime/SharedLibrary.h"

namespace cid::test {
namespace {

TEST(SharedLibrary, FindsAFunctionByName) {
    std::string error;
    const auto maths = SharedLibrary::Open("libm.so.6", error);
    ASSERT_NE(maths, nullptr) << error;
    auto* cosine = maths->Find<double(double)>("cos", error);
    ASSERT_NE(cosine, nullptr) << error;
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(maths->Find<void()>("no_such_function_here", error), nullptr);
    EXPECT_NE(error.find("no_such_function_here"), std::string::npos) << error;
}

TEST(SharedLibrary, AMissingFileIsAnErrorNamingIt) {
    std::string error;
    EXPECT_EQ(SharedLibrary::Open("/nonexistent/libnothing.so", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/libnothing.so"), std::string::npos) << error;
}

}  // namespace
}  // namespace cid::test
