// Peak memory of a long session: runs the client program for a short and a long run of hands
// (`--hands`, headless) and reports each run's peak resident size and how much the long run grew.
// A log or cache that grows with every hand shows as growth here.
//
//   bench_session_memory [--short N] [--long N] [--seed S]   (defaults 100, 3000, 42)
#include <sys/resource.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    bool ok = false;
    long peakKiB = 0;
};

// One run of the program; its output goes nowhere, its peak resident size comes from the kernel.
Run runHands(int hands, int seed)
{
    std::vector<std::string> args{TM_CLIENT_PROGRAM, "--headless", "--seconds", "0", "--hands", std::to_string(hands),
                                  "--seed", std::to_string(seed)};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(error));
        return {};
    }
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid)
        return {};
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, usage.ru_maxrss};
}

int argument(int argc, char** argv, const char* name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::atoi(argv[i + 1]);
    return fallback;
}

} // namespace

int main(int argc, char** argv)
{
    const int shortRun = argument(argc, argv, "--short", 100);
    const int longRun = argument(argc, argv, "--long", 3000);
    const int seed = argument(argc, argv, "--seed", 42);
    if (shortRun <= 0 || longRun <= 0) {
        std::fprintf(stderr, "usage: bench_session_memory [--short N] [--long N] [--seed S]\n");
        return 2;
    }
    // The runs keep their saved files in a folder of their own, not the user's.
    std::string folder = (std::filesystem::temp_directory_path() / "tm-session-memory-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        std::fprintf(stderr, "cannot make a folder for the runs\n");
        return 1;
    }
    ::setenv("TM_WRITABLE_DIR", folder.c_str(), 1);
    const Run a = runHands(shortRun, seed);
    const Run b = runHands(longRun, seed);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (!a.ok || !b.ok) {
        std::fprintf(stderr, "a run of the client failed\n");
        return 1;
    }
    const double growth = 100.0 * double(b.peakKiB - a.peakKiB) / double(a.peakKiB);
    std::printf("peak resident size: %d hands %ld KiB, %d hands %ld KiB (%+.1f%%; target within 10%%)\n", shortRun,
                a.peakKiB, longRun, b.peakKiB, growth);
    return 0;
}
