#include "net/curl_transfer.h"

namespace {

CURLcode FinishedResult(const CCurlLibrary& curl, CURLM* multi) {
    int queued = 0;
    while (CURLMsg* message = curl.multiInfoRead(multi, &queued)) {
        if (message->msg == CURLMSG_DONE) {
            return message->data.result;
        }
    }
    return CURLE_RECV_ERROR;
}

}  // namespace

CCurlTransfer::CCurlTransfer() : library_(CCurlLibrary::Get()) {
    easy_ = library_ != nullptr ? library_->easyInit() : nullptr;
}

CCurlTransfer::~CCurlTransfer() {
    if (easy_ != nullptr) {
        library_->easyCleanup(easy_);
    }
}

void CCurlTransfer::GlobalInit() {
    CCurlLibrary::Get();
}

bool CCurlTransfer::IsAborted(platform::CEvent* abort) {
    return abort != nullptr && abort->TryConsume();
}

CURLcode CCurlTransfer::Perform(platform::CEvent* abort) {
    if (easy_ == nullptr) {
        return CURLE_FAILED_INIT;
    }
    const CCurlLibrary& curl = *library_;
    CURLM* multi = curl.multiInit();
    if (multi == nullptr) {
        return CURLE_OUT_OF_MEMORY;
    }
    curl.multiAddHandle(multi, easy_);
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    // The multi interface can wait on the abort event beside the transfer's own sockets; the easy
    // interface cannot be woken.
    curl_waitfd abortFd{abort != nullptr ? abort->Fd() : -1, CURL_WAIT_POLLIN, 0};
    while (!IsAborted(abort)) {
        int running = 0;
        if (curl.multiPerform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            result = FinishedResult(curl, multi);
            break;
        }
        abortFd.revents = 0;
        curl.multiPoll(multi, abort != nullptr ? &abortFd : nullptr, abort != nullptr ? 1 : 0, 1000, nullptr);
    }
    curl.multiRemoveHandle(multi, easy_);
    curl.multiCleanup(multi);
    return result;
}

bool CCurlTransfer::RequestWasSent() const {
    if (easy_ == nullptr) {
        return false;
    }
    long requestBytes = 0;
    GetInfo(CURLINFO_REQUEST_SIZE, &requestBytes);
    return requestBytes > 0;
}
