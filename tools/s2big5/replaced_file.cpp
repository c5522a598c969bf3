// SPDX-License-Identifier: GPL-3.0-or-later
#include "replaced_file.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace s2big5 {
namespace {

constexpr int kSignals[] = {SIGHUP, SIGINT, SIGTERM};

// The temporary file that a signal must remove before it ends the program.
std::atomic<const char*> removed_on_signal{nullptr};

void RemoveAndEnd(int signal) {
  if (const char* path = removed_on_signal.load()) unlink(path);
  raise(signal);  // the default action, once this handler returns
}

void RemoveOnSignals() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (const int signal : kSignals) {
    struct sigaction action {};
    // A signal ignored from the start (nohup) stays ignored.
    if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) continue;
    action = {};
    action.sa_handler = RemoveAndEnd;
    action.sa_flags = static_cast<int>(SA_RESETHAND);
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
}

// Holds the signals back while the temporary file is made or given up, so
// that a signal never sees it half done.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : kSignals) sigaddset(&signals, signal);
    sigprocmask(SIG_BLOCK, &signals, &before_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;
};

std::string Failure(const char* what, const std::string& name, int error = errno) {
  return std::string(what) + name + ": " + std::strerror(error);
}

}  // namespace

std::string FollowLinks(const std::string& given) {
  std::string path = given;
  for (int links = 0; links < 40; ++links) {  // more: a loop, which opening reports
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    std::string link(PATH_MAX, '\0');
    const ssize_t length = readlink(path.c_str(), link.data(), link.size());
    if (length <= 0) return path;
    link.resize(static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    path = link[0] == '/' || slash == std::string::npos ? link : path.substr(0, slash + 1) + link;
  }
  return path;
}

ReplacedFile::ReplacedFile(const std::string& target)
    : name_(target), target_(FollowLinks(target)) {}

ReplacedFile::~ReplacedFile() { Remove(); }

bool ReplacedFile::Create(std::string& failure) {
  struct stat old {};
  const bool replaces = stat(target_.c_str(), &old) == 0;
  const std::size_t slash = target_.rfind('/');
  temporary_ = (slash == std::string::npos ? "" : target_.substr(0, slash + 1)) + ".s2big5-XXXXXX";
  RemoveOnSignals();
  {
    const SignalsHeld held;
    fd_ = mkostemp(temporary_.data(), O_CLOEXEC);
    if (fd_ < 0) {
      temporary_.clear();
      failure = Failure("cannot create a temporary file beside ", name_);
      return false;
    }
    removed_on_signal = temporary_.c_str();
  }
  mode_t mode;
  if (replaces) {
    // Only the owner's own group may be kept where the owner cannot be.
    if (fchown(fd_, old.st_uid, old.st_gid) != 0) {
      [[maybe_unused]] const int group_kept = fchown(fd_, static_cast<uid_t>(-1), old.st_gid);
    }
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  if (fchmod(fd_, mode) != 0) {
    failure = Failure("cannot write ", name_);
    Remove();
    return false;
  }
  return true;
}

bool ReplacedFile::Commit(std::string& failure) {
  const int fd = fd_;
  fd_ = -1;
  if (fsync(fd) != 0) {
    failure = Failure("cannot write ", name_);
    close(fd);
    Remove();
    return false;
  }
  // A file's last blocks may only fail to be written when it is closed.
  if (close(fd) != 0) {
    failure = Failure("cannot write ", name_);
    Remove();
    return false;
  }
  const SignalsHeld held;
  if (rename(temporary_.c_str(), target_.c_str()) != 0) {
    failure = Failure("cannot replace ", name_);
    Remove();
    return false;
  }
  removed_on_signal = nullptr;
  temporary_.clear();
  return true;
}

void ReplacedFile::Remove() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (temporary_.empty()) return;
  const SignalsHeld held;
  unlink(temporary_.c_str());
  removed_on_signal = nullptr;
  temporary_.clear();
}

}  // namespace s2big5
