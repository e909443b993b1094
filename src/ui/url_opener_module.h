// UrlOpenerModule: the runtime's way of opening URLs, added by the program (the SDL opener on the
// desktop, a recording one in tests) and found by components through Runtime::Module.
#pragma once

#include <memory>

#include "platform/runtime/runtime_module.h"
#include "platform/backend/url_opener.h"

namespace ballorder {

class UrlOpenerModule final : public platform::RuntimeModule {
public:
    explicit UrlOpenerModule(std::unique_ptr<platform::UrlOpener> opener) : opener(std::move(opener)) {}

    platform::UrlOpener& Opener() const { return *opener; }

private:
    std::unique_ptr<platform::UrlOpener> opener;
};

}  // namespace ballorder
