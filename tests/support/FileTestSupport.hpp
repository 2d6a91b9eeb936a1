// Scratch files for tests: a private temporary directory removed with everything in it, and whole-file
// reads and writes. Each object owns what it created on disk.
#ifndef TESTS_SUPPORT_FILE_TEST_SUPPORT_HPP
#define TESTS_SUPPORT_FILE_TEST_SUPPORT_HPP

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

class TemporaryDirectory
{
public:
    TemporaryDirectory()
    {
        char pattern[] = "/tmp/kelva_test_XXXXXX";
        if (::mkdtemp(pattern) == NULL)
            throw std::runtime_error("cannot create a temporary directory");
        path = pattern;
    }
    ~TemporaryDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::string& getPath() const { return path; }
    std::string file(const std::string& parName) const { return path + "/" + parName; }

private:
    std::string path;
};

// Runs the enclosed code from another directory (the pack builder stores names as given) and comes back.
class ScopedWorkingDirectory
{
public:
    explicit ScopedWorkingDirectory(const std::string& parPath) : previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(parPath);
    }
    ~ScopedWorkingDirectory() { std::filesystem::current_path(previous); }
    ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
    ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

private:
    std::filesystem::path previous;
};

inline void writeBytes(const std::string& parPath, const std::string& parBytes)
{
    std::ofstream file(parPath, std::ios::binary | std::ios::trunc);
    file.write(parBytes.data(), static_cast<std::streamsize>(parBytes.size()));
    if (!file)
        throw std::runtime_error("cannot write " + parPath);
}

inline std::string readBytes(const std::string& parPath)
{
    std::ifstream file(parPath, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + parPath);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Makes every later write past 4 KiB in a file fail with an error, as a full disk does. For the process that
// calls it, so only inside a death test's child (whose captured error stream stays below that size).
inline void limitFileSizeTo4KiB()
{
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit;
    limit.rlim_cur = 4096;
    limit.rlim_max = 4096;
    setrlimit(RLIMIT_FSIZE, &limit);
}

#endif
