/*
 * Copies the arguments and the merged environment into strings, then builds null-terminated
 * pointer arrays over them. Pointers are taken only once args and env are complete, because a
 * growing vector may move its strings.
 */
#include "support/spawn_arguments.h"

extern char** environ;

namespace testsupport {
namespace {

std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

}  // namespace

SpawnArguments::SpawnArguments(const std::string& program, const std::vector<std::string>& arguments,
                               const std::vector<std::string>& extraEnvironment) {
    args.push_back(program);
    args.insert(args.end(), arguments.begin(), arguments.end());
    for (char** e = environ; *e; ++e) {
        std::string entry(*e);
        bool replaced = false;
        // Only names are compared: an extra "PATH=/x" and a bare "PATH" both drop the inherited
        // entry, and the loop below adds back just the one with '='.
        for (const auto& extra : extraEnvironment) replaced = replaced || NameOf(extra) == NameOf(entry);
        if (!replaced) env.push_back(entry);
    }
    for (const auto& extra : extraEnvironment) {
        if (extra.find('=') != std::string::npos) env.push_back(extra);
    }
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
}

}  // namespace testsupport
