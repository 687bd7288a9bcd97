// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

// Runs the command-line program as a child and gathers its output and its ending into a RunResult.
// RunBook connects it through pipes and serves them from one poll loop, so the two output streams
// stay apart. RunBookOnTerminal gives it a pseudo-terminal, answers the prompts in order and puts
// everything shown into `out`. Both build the argument array with Argv and reap the child in
// Finish, after their own descriptors are closed. The environment passed on already holds
// TELVARO_LANG, set during static initialisation.
extern char** environ;

namespace {

// The messages the tests compare are the Turkish ones, whatever the machine's language;
// a test that wants another language sets TELVARO_LANG itself.
const bool kTurkishRun = ::setenv("TELVARO_LANG", "tr", 0) == 0;

// The pointers refer to the strings inside args, so that vector must outlive the result and stay
// unchanged. The closing null is the end mark exec needs.
std::vector<char*> Argv(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

void Finish(pid_t pid, RunResult& r) {
    int ws = 0;
    // A signal can interrupt the wait; without the retry the child would stay unreaped.
    while (::waitpid(pid, &ws, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(ws)) r.status = WEXITSTATUS(ws);
    if (WIFSIGNALED(ws)) r.signal = WTERMSIG(ws);
}

}  // namespace

RunResult RunBook(const std::vector<std::string>& args, const std::string* input) {
    std::vector<std::string> all{TELVARO_BOOK};
    all.insert(all.end(), args.begin(), args.end());
    int in[2], out[2], err[2];
    // Close-on-exec keeps the parent's pipe ends out of the child. If the child held a write end
    // of its own input, it would never see end of file there. dup2 clears the flag on 0, 1 and 2.
    if (::pipe2(in, O_CLOEXEC) || ::pipe2(out, O_CLOEXEC) || ::pipe2(err, O_CLOEXEC)) {
        throw std::runtime_error("pipe");
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    if (input) {
        posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    } else {
        posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    }
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_adddup2(&fa, err[1], 2);
    pid_t pid = 0;
    auto argv = Argv(all);
    int rc = ::posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    // posix_spawn returns the error number instead of setting errno.
    if (rc != 0) throw std::runtime_error(std::string("spawn: ") + std::strerror(rc));

    // Feed and drain at the same time: a long password and a long answer must not
    // block each other in full pipes.
    RunResult r;
    std::size_t fed = 0;
    int inFd = in[1];
    if (!input) {
        ::close(inFd);
        inFd = -1;
    }
    ::signal(SIGPIPE, SIG_IGN);
    int outFd = out[0], errFd = err[0];
    while (outFd >= 0 || errFd >= 0) {
        pollfd p[3];
        int n = 0;
        if (inFd >= 0) p[n++] = {inFd, POLLOUT, 0};
        if (outFd >= 0) p[n++] = {outFd, POLLIN, 0};
        if (errFd >= 0) p[n++] = {errFd, POLLIN, 0};
        // A full minute without activity ends the loop; the limit starts anew at each call.
        if (::poll(p, static_cast<nfds_t>(n), 60000) <= 0) break;
        for (int i = 0; i < n; ++i) {
            if (!p[i].revents) continue;
            if (p[i].fd == inFd) {
                ssize_t w = ::write(inFd, input->data() + fed, input->size() - fed);
                if (w > 0) fed += static_cast<std::size_t>(w);
                // An empty input writes 0 bytes and meets fed == size at once, so the child reads
                // end of file. A negative result covers a child that has closed its input: SIGPIPE
                // is ignored, so write fails instead of ending the tests.
                if (w < 0 || fed == input->size()) {
                    ::close(inFd);
                    inFd = -1;
                }
                continue;
            }
            char buf[65536];
            ssize_t got = ::read(p[i].fd, buf, sizeof buf);
            std::string& sink = p[i].fd == outFd ? r.out : r.err;
            if (got > 0) {
                sink.append(buf, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                ::close(p[i].fd);
                (p[i].fd == outFd ? outFd : errFd) = -1;
            }
        }
    }
    if (inFd >= 0) ::close(inFd);
    if (outFd >= 0) ::close(outFd);
    if (errFd >= 0) ::close(errFd);
    Finish(pid, r);
    return r;
}

RunResult RunBookOnTerminal(const std::vector<std::string>& args, const std::string& prompt,
                            const std::string& typed) {
    return RunBookOnTerminal(args, {{prompt, typed}});
}

RunResult RunBookOnTerminal(const std::vector<std::string>& args,
                            const std::vector<std::pair<std::string, std::string>>& dialogue) {
    std::vector<std::string> all{TELVARO_BOOK};
    all.insert(all.end(), args.begin(), args.end());
    auto argv = Argv(all);
    int master = -1;
    // The child's standard error shares the terminal, so `err` stays empty here.
    pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (pid < 0) throw std::runtime_error("forkpty");
    if (pid == 0) {
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    RunResult r;
    std::size_t answered = 0;    // prompts answered so far
    std::size_t searchFrom = 0;  // where the next prompt may show
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 1000) < 0 && errno != EINTR) break;
        if (!(p.revents & (POLLIN | POLLHUP))) continue;
        char buf[4096];
        ssize_t got = ::read(master, buf, sizeof buf);
        if (got <= 0) break;  // EIO once the child has gone
        r.out.append(buf, static_cast<std::size_t>(got));
        // One read may bring several prompts, and one prompt may be split between reads; searching
        // the collected text handles both.
        while (answered < dialogue.size()) {
            const auto& [prompt, typed] = dialogue[answered];
            const std::size_t at = r.out.find(prompt, searchFrom);
            if (at == std::string::npos) break;
            // Echo is already off once the prompt shows; what we type now must not
            // come back.
            (void)::write(master, typed.data(), typed.size());
            // Moving past this prompt keeps a later identical one from matching the same text
            // again.
            searchFrom = at + prompt.size();
            ++answered;
        }
    }
    ::close(master);
    Finish(pid, r);
    return r;
}
