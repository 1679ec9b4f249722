/*
 * Replaces a file as a single step and renames a damaged one out of the way, directly on POSIX
 * calls. The text goes into a ".tmp" sibling that is flushed and closed, and only then renamed
 * over the target, so the order of the calls carries the guarantee. A failed POSIX call is turned
 * into std::system_error by ThrowErrno, and FileDescriptor closes whatever is still open while the
 * exception passes through.
 */
#include "game/achievements/SaveFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>
#include <system_error>

namespace Stonvik::Achievements {

namespace {

[[noreturn]] void ThrowErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// Closes the descriptor on every path out, so a failed write leaks nothing.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd; }
    // Closes now and reports the error, since close can be where a delayed write failure shows.
    void Close(const std::string& what) {
        // The member becomes -1 before close runs, so when ThrowErrno unwinds, the destructor does
        // not close the same number a second time; by then it could belong to another file.
        const int closing = fd;
        fd = -1;
        if (::close(closing) != 0) {
            ThrowErrno(what);
        }
    }

  private:
    int fd;
};

void WriteAll(int fd, std::string_view text, const std::string& what) {
    const char* data = text.data();
    std::size_t left = text.size();
    // write may take fewer bytes than asked. With 10 bytes left and 4 written, data moves on by 4
    // and the next round asks for 6. Empty text never enters the loop.
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // A signal arrived before anything was written, so the same range is tried again.
            if (errno == EINTR) {
                continue;
            }
            ThrowErrno(what);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

void FlushFolder(const std::filesystem::path& folder) {
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Get() < 0) {
        ThrowErrno("open folder " + folder.string());
    }
    if (::fsync(directory.Get()) != 0) {
        ThrowErrno("flush folder " + folder.string());
    }
    directory.Close("close folder " + folder.string());
}

std::string TimestampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The pattern gives 8 digits, a dash and 6 digits, which is 15 characters plus the terminator.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

void SaveFileWriter::WriteAtomically(const std::filesystem::path& target, std::string_view text) {
    const std::filesystem::path folder = target.parent_path();
    std::filesystem::create_directories(folder);
    const std::filesystem::path temporary = target.string() + ".tmp";
    try {
        FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (file.Get() < 0) {
            ThrowErrno("create " + temporary.string());
        }
        WriteAll(file.Get(), text, "write " + temporary.string());
        // The content has to be on disk before the rename, or a crash could leave the target's
        // name on a file whose text never arrived.
        if (::fsync(file.Get()) != 0) {
            ThrowErrno("flush " + temporary.string());
        }
        file.Close("close " + temporary.string());
        if (::rename(temporary.c_str(), target.c_str()) != 0) {
            ThrowErrno("replace " + target.string());
        }
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    // The new file is in place; flushing the folder makes the rename itself survive a power cut.
    FlushFolder(folder);
}

std::filesystem::path SaveFileWriter::MoveAside(const std::filesystem::path& damaged) {
    const std::string stem = damaged.string() + ".corrupt-" + TimestampNow();
    std::filesystem::path aside = stem;
    // Tries names until one is free: a second file set aside within the same second gets "-1", a
    // third "-2".
    for (int attempt = 1; std::filesystem::exists(aside); ++attempt) {
        aside = stem + "-" + std::to_string(attempt);
    }
    std::filesystem::rename(damaged, aside);
    return aside;
}

}  // namespace Stonvik::Achievements
