// Opening a URL with the platform's handler (browser, store app). The URL is handed over as it
// stands: no escaping, no shell.
#pragma once

#include <string>

namespace platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the platform accepted the request; whether anything opened is its business.
    virtual bool OpenUrl(const std::string& url) = 0;
};

}  // namespace platform
