#pragma once
// The built game (ORBIVORE_BINARY) as a child process, for the tests that kill it at a random
// moment or let it run into a full disk: started with a command line, its standard output and
// error going to a file, killed or waited for.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace orbivore::testing {

class ChildGame {
public:
    // Starts ORBIVORE_BINARY with `arguments` (without the program's name).
    ChildGame(const std::vector<std::string>& arguments, const std::filesystem::path& output)
        : output_(output) {
        std::vector<std::string> all{ORBIVORE_BINARY};
        all.insert(all.end(), arguments.begin(), arguments.end());
        pid_ = fork();
        if (pid_ != 0) return;
        // The child: only calls that are safe after fork until exec.
        const int file = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (file >= 0) {
            dup2(file, STDOUT_FILENO);
            dup2(file, STDERR_FILENO);
        }
        std::vector<char*> argv;
        for (std::string& argument : all)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ChildGame(const ChildGame&) = delete;
    ChildGame& operator=(const ChildGame&) = delete;
    ~ChildGame() {
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            wait();
        }
    }

    bool started() const { return pid_ > 0; }
    void kill() { ::kill(pid_, SIGKILL); }
    // The raw wait status.
    int wait() {
        if (!waited_) {
            waitpid(pid_, &status_, 0);
            waited_ = true;
        }
        return status_;
    }
    // True once the child has ended by itself (not waiting for it).
    bool ended() {
        if (waited_) return true;
        waited_ = waitpid(pid_, &status_, WNOHANG) == pid_;
        return waited_;
    }
    bool exitedWith(int code) { return WIFEXITED(wait()) && WEXITSTATUS(status_) == code; }
    bool killed() { return WIFSIGNALED(wait()) && WTERMSIG(status_) == SIGKILL; }

    std::string output() const {
        std::ifstream stream(output_);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path output_;
    pid_t pid_ = -1;
    int status_ = 0;
    bool waited_ = false;
};

}  // namespace orbivore::testing
