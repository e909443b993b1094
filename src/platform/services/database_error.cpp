/*
 * Builds the exceptions for a failing database file. Each message reads "what path: reason", and
 * the two derived types differ only in the words they pass as what.
 */
#include "platform/services/database_error.h"

namespace platform {
namespace {

std::string Describe(std::string_view what, const std::string& path, const std::string& reason) {
    std::string text(what);
    text += " ";
    text += path;
    text += ": ";
    text += reason;
    return text;
}

}  // namespace

// The base class is built first, so Describe reads path and reason before they are moved into the
// members.
DatabaseError::DatabaseError(std::string_view what, std::string path, std::string reason)
    : std::runtime_error(Describe(what, path, reason)), path(std::move(path)), reason(std::move(reason)) {}

PreferenceStoreError::PreferenceStoreError(std::string path, std::string reason)
    : DatabaseError("preference store", std::move(path), std::move(reason)) {}

AnalyticsOutboxError::AnalyticsOutboxError(std::string path, std::string reason)
    : DatabaseError("analytics outbox", std::move(path), std::move(reason)) {}

}  // namespace platform
