// A plain listener object that records, in one shared log, which listener was called with what.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "messaging/event_message.h"

namespace messagingtest {

using CallLog = std::vector<std::string>;

struct Recorder {
    Recorder(std::string name, CallLog& log) : name(std::move(name)), log(log) {}

    void OnEvent(const ballorder::EventMessage* msg) { log.push_back(name + (msg ? "(msg)" : "")); }
    void OnOther(const ballorder::EventMessage*) { log.push_back(name + ".other"); }
    void Fail(const ballorder::EventMessage*) {
        log.push_back(name + ".fail");
        throw std::runtime_error(name + " failed");
    }

    std::string name;
    CallLog& log;
};

}  // namespace messagingtest
