// Work handed over from other threads, and the debug log (time prefix, capture).

#include <stdexcept>
#include <thread>

#include "CoreFixture.h"

using namespace engine;
using coretest::Note;
using coretest::TakeJournal;

namespace {

class MainThreadLogTest : public coretest::CoreTest {};

TEST_F(MainThreadLogTest, PostedWorkRunsAtTheStartOfTheNextFrameInOrder) {
    GameObject::Create("r")->AddComponent<coretest::Recorder>("R", true);
    TakeJournal();
    std::thread worker([] {
        // The index is captured by value because the tasks run long after the loop and its thread
        // have ended.
        for (int i = 0; i < 3; ++i) MainThread::Post([i] { Note("task " + std::to_string(i)); });
    });
    // Joining first ensures that all three tasks are queued before the journal is read and the
    // frame runs.
    worker.join();
    EXPECT_TRUE(TakeJournal().empty()) << "nothing runs on the posting thread";
    Frames(1);
    const std::vector<std::string> expected = {"task 0", "task 1", "task 2", "R.Start", "R.Update", "R.LateUpdate"};
    EXPECT_EQ(TakeJournal(), expected);
}

TEST_F(MainThreadLogTest, AFailingTaskIsLoggedAndTheRestStillRun) {
    MainThread::Post([] { throw std::runtime_error("request handler failed"); });
    MainThread::Post([] {
        Note("second");
        // Work posted from inside a task waits for the next frame, so a task that keeps posting
        // itself cannot hold a frame up forever.
        MainThread::Post([] { Note("posted while draining"); });
    });
    Log::BeginCapture();
    Frames(1);
    // Has to be asked before EndCapture, since Contains finds nothing once the capture has ended.
    EXPECT_TRUE(Log::Contains("request handler failed"));
    Log::EndCapture();
    EXPECT_EQ(TakeJournal(), std::vector<std::string>{"second"});
    Frames(1);
    EXPECT_EQ(TakeJournal(), std::vector<std::string>{"posted while draining"});
}

TEST_F(MainThreadLogTest, TheTimePrefixShowsGameSeconds) {
    Frames(30);
    Log::SetTimePrefix(true);
    testing::internal::CaptureStderr();
    Log::Info("Level {} started", 7);
    const std::string err = testing::internal::GetCapturedStderr();
    // The prefix setting is shared by the whole log, so it is put back before the check. Thirty
    // frames of 1/60 s give the 0.500.
    Log::SetTimePrefix(false);
    EXPECT_EQ(err, "[t=0.500] Level 7 started\n");
}

TEST_F(MainThreadLogTest, CaptureKeepsLinesWithoutThePrefix) {
    Log::SetTimePrefix(true);
    Log::SetQuiet(true);
    Log::BeginCapture();
    Log::Warning("low ammo");
    Log::Error("no target");
    const std::vector<LogLine> lines = Log::EndCapture();
    // The settings are restored before the ASSERT below, which returns from the test when it fails
    // and would leave them changed for later tests.
    Log::SetQuiet(false);
    Log::SetTimePrefix(false);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_EQ(lines[0].text, "low ammo");
    EXPECT_EQ(lines[1].level, LogLevel::Error);
    EXPECT_FALSE(Log::Contains("no target")) << "the capture ended";
}

}  // namespace
