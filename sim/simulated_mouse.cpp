#include "sim/simulated_mouse.h"

#include "device/command_report.h"
#include "sim/mouse_descriptor.h"

#include <algorithm>

CSimulatedMouse::CSimulatedMouse(MouseModel model)
    : model_(std::move(model)),
      firmware_(model_),
      deliveryThread_([this, queue = queue_] { DeliveryLoop(this, queue); }) {}

CSimulatedMouse::~CSimulatedMouse() {
    {
        std::lock_guard lock(queue_->mutex);
        queue_->stopping = true;
    }
    queue_->wake.notify_all();
    // Destroyed by the delivery thread itself: it ends on its own once the report is handed over.
    if (deliveryThread_.get_id() == std::this_thread::get_id()) {
        deliveryThread_.detach();
        return;
    }
    deliveryThread_.join();
}

CSimDevice::Identity CSimulatedMouse::GetIdentity() const {
    Identity identity;
    identity.vendor_id = model_.vendorId;
    identity.product_id = model_.productId;
    identity.version = model_.firmwareVersion;
    identity.interface_number = 1;
    return identity;
}

std::vector<uint8_t> CSimulatedMouse::ReportDescriptor() const {
    return MouseInterface1Descriptor();
}

std::optional<CSimulatedMouse::Report> CSimulatedMouse::HandleRequest(std::span<const uint8_t> request) {
    return firmware_.HandleRequest(request);
}

bool CSimulatedMouse::ChangesState(uint8_t command) const {
    return command == command_code::kWriteMemory || command == command_code::kWriteKeyTable ||
           command == command_code::kWriteMacroBlock || command == command_code::kWriteShootBlock;
}

void CSimulatedMouse::Deliver(std::vector<std::vector<uint8_t>> replies) {
    std::chrono::milliseconds delay;
    {
        std::lock_guard lock(mutex_);
        delay = delay_;
    }
    std::unique_lock lock(queue_->mutex);
    std::deque<Delivery>& deliveries = queue_->deliveries;
    // A reply never overtakes a late one that is still on its way.
    if (delay.count() == 0 && deliveries.empty()) {
        lock.unlock();
        for (std::vector<uint8_t>& reply : replies) {
            SendInputReport(std::move(reply));
        }
        return;
    }
    auto due = std::chrono::steady_clock::now() + delay;
    if (!deliveries.empty()) {
        due = std::max(due, deliveries.back().due);
    }
    for (std::vector<uint8_t>& reply : replies) {
        deliveries.push_back({due, std::move(reply)});
    }
    lock.unlock();
    queue_->wake.notify_all();
}

// Touches the mouse only to hand over a report; after that the queue alone says whether to go on.
void CSimulatedMouse::DeliveryLoop(CSimulatedMouse* mouse, const std::shared_ptr<DeliveryQueue>& queue) {
    std::unique_lock lock(queue->mutex);
    while (!queue->stopping) {
        if (queue->deliveries.empty()) {
            queue->wake.wait(lock);
            continue;
        }
        if (std::chrono::steady_clock::now() < queue->deliveries.front().due) {
            queue->wake.wait_until(lock, queue->deliveries.front().due);
            continue;
        }
        std::vector<uint8_t> report = std::move(queue->deliveries.front().report);
        queue->deliveries.pop_front();
        lock.unlock();
        mouse->SendInputReport(std::move(report));
        lock.lock();
    }
}

Json::Value CSimulatedMouse::SaveState() const {
    std::lock_guard lock(mutex_);
    return firmware_.SaveState();
}

bool CSimulatedMouse::LoadState(const Json::Value& state) {
    if (!state.isObject()) {
        return false;
    }
    std::lock_guard lock(mutex_);
    firmware_.LoadState(state);
    return true;
}

void CSimulatedMouse::AnnounceChange() {
    SendUsage(kSettingsChangedUsage);
    SendUsage(0x0000);
    NotifyStateChanged();
}

void CSimulatedMouse::PressDpiButton() {
    {
        std::lock_guard lock(mutex_);
        firmware_.CycleDpiStage();
    }
    AnnounceChange();
}

bool CSimulatedMouse::PressProfileButton(uint8_t profile) {
    bool changed = false;
    {
        std::lock_guard lock(mutex_);
        changed = firmware_.SelectProfile(profile);
    }
    if (changed) {
        AnnounceChange();
    }
    return changed;
}

void CSimulatedMouse::TypeKeys(size_t reports) {
    constexpr uint8_t kKeyboardReportId = 0x01;
    constexpr uint8_t kKeyA = 0x04;
    for (size_t report = 0; report < reports; ++report) {
        const uint8_t key = report % 2 == 0 ? kKeyA : 0x00;
        SendInputReport({kKeyboardReportId, 0x00, 0x00, key, 0x00, 0x00, 0x00, 0x00, 0x00});
    }
}

void CSimulatedMouse::SetReplyDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    delay_ = delay;
}

void CSimulatedMouse::SetOnline(bool online) {
    std::lock_guard lock(mutex_);
    firmware_.SetOnline(online);
}

std::vector<uint8_t> CSimulatedMouse::Memory() const {
    std::lock_guard lock(mutex_);
    return firmware_.Memory();
}

std::vector<uint8_t> CSimulatedMouse::KeyTable() const {
    std::lock_guard lock(mutex_);
    return firmware_.KeyTable();
}

std::vector<uint8_t> CSimulatedMouse::MacroMemory() const {
    std::lock_guard lock(mutex_);
    return firmware_.MacroMemory();
}

std::vector<uint8_t> CSimulatedMouse::ShootMemory() const {
    std::lock_guard lock(mutex_);
    return firmware_.ShootMemory();
}

size_t CSimulatedMouse::LightFrameCount() const {
    std::lock_guard lock(mutex_);
    return firmware_.LightFrameCount();
}

size_t CSimulatedMouse::Refusals() const {
    std::lock_guard lock(mutex_);
    return firmware_.Refusals();
}
