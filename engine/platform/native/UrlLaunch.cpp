#include "engine/platform/UrlLaunch.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "engine/platform/Log.h"

extern char** environ;

namespace Engine {

namespace {

// The opener exits on its own; reap it so no zombie stays behind.
void ReapInBackground(pid_t child) {
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
}

}  // namespace

// The opener program is run directly with the address as its one argument, never through a shell.
bool LaunchUrl(const std::string& address, const std::string& openerCommand) {
    std::string command = openerCommand;
    std::string argument = address;
    char* argv[] = {command.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, command.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Warning("The page " + address + " cannot be opened: " + command + " did not start (" +
                     std::strerror(error) + ")");
        return false;
    }
    ReapInBackground(child);
    return true;
}

}  // namespace Engine
