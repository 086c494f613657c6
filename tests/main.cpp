#include <gtest/gtest.h>

#include "platform/core/StaticState.h"
#include "platform/log/Log.h"

namespace {

// Every test starts from the process state of a fresh start.
class ResetStaticState : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { cid::StaticState::ResetAll(); }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    cid::Log::SetEcho(false);
    testing::UnitTest::GetInstance()->listeners().Append(new ResetStaticState);
    return RUN_ALL_TESTS();
}
