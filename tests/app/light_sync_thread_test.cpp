#include "app/light_sync_thread.h"
#include "tests/support/debug_capture.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

class CFakeDevices : public ILightSyncDevices {
public:
    bool AnySynchronised() override {
        ++checks;
        return synchronised.load();
    }
    void StoreFrame(uint32_t frame) override {
        std::lock_guard lock(mutex);
        frames.push_back(frame);
        changed.notify_all();
    }
    bool WaitFrames(size_t count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(5), [&] { return frames.size() >= count; });
    }

    std::atomic<bool> synchronised{false};
    std::atomic<int> checks{0};
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<uint32_t> frames;
};

TEST(LightSyncThread, StoresStaticFramesOnlyWhileADeviceTakesPart) {
    CFakeDevices devices;
    CDebugCapture capture;
    {
        CLightSyncThread thread(devices);
        LightAnimationSettings settings;
        settings.effect = SyncEffect::kStatic;
        settings.brightnessLevel = 2;
        settings.speedLevel = 4;
        settings.colour = {10, 20, 30};
        thread.SetSettings(settings);
        ASSERT_TRUE(thread.Start());
        devices.synchronised = true;
        // An idle thread sleeps until it is told that a device may take part.
        thread.Wake();
        ASSERT_TRUE(devices.WaitFrames(3));
        std::lock_guard lock(devices.mutex);
        for (uint32_t frame : devices.frames) {
            EXPECT_EQ(frame, CLightAnimation::Pack({10, 20, 30}, 135));
        }
    }
    EXPECT_NE(capture.Text().find("同步灯光线程设定退出"), std::string::npos);
}

TEST(LightSyncThread, AnIdleThreadStaysAsleepUntilWoken) {
    CFakeDevices devices;
    CLightSyncThread thread(devices);
    ASSERT_TRUE(thread.Start());
    for (int waited = 0; devices.checks.load() == 0 && waited < 5000; waited += 5) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    devices.synchronised = true;
    // Longer than the once-a-second look it used to take: nothing without a wake.
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    {
        std::lock_guard lock(devices.mutex);
        EXPECT_TRUE(devices.frames.empty());
    }
    thread.Wake();
    EXPECT_TRUE(devices.WaitFrames(1));
}

TEST(LightSyncThread, SuspendedThreadStoresNothingAndStopsPromptly) {
    CFakeDevices devices;
    devices.synchronised = true;
    CLightSyncThread thread(devices);
    thread.SetRunning(false);
    ASSERT_TRUE(thread.Start());
    const int64_t start = platform::SteadyMs();
    thread.Stop();
    EXPECT_LT(platform::SteadyMs() - start, 500);
    EXPECT_TRUE(devices.frames.empty());
}

}  // namespace
