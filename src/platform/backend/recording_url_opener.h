// Test double: records each URL instead of opening it, and answers with a chosen result.
#pragma once

#include <string>
#include <vector>

#include "platform/backend/url_opener.h"

namespace platform {

class RecordingUrlOpener final : public UrlOpener {
public:
    bool OpenUrl(const std::string& url) override {
        urls.push_back(url);
        return result;
    }
    const std::vector<std::string>& Urls() const { return urls; }
    void SetResult(bool accepted) { result = accepted; }

private:
    std::vector<std::string> urls;
    bool result = true;
};

}  // namespace platform
