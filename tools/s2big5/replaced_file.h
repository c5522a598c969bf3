// SPDX-License-Identifier: GPL-3.0-or-later
// A file that is replaced only once all of its new content is written: the
// content goes to a temporary file in the same directory, which is renamed
// over the file at the end. Until then the old file stays as it was; a
// failure, an exception, SIGINT, SIGTERM or SIGHUP leaves no temporary file.
#pragma once

#include <sys/types.h>

#include <string>

namespace s2big5 {

class ReplacedFile {
 public:
  // `target` names a regular file, a symbolic link to one, or nothing yet.
  explicit ReplacedFile(const std::string& target);
  ~ReplacedFile();
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;

  // Creates the temporary file with the permissions, owner and group of the
  // file it replaces (for a new file, 0666 less the umask). On failure, false
  // and `failure` says why.
  bool Create(std::string& failure);
  int fd() const { return fd_; }
  // Writes the content out and puts it in the target's place. On failure,
  // false and `failure` says why; the temporary file is gone either way.
  bool Commit(std::string& failure);

 private:
  void Remove();

  std::string name_;    // as given, for messages
  std::string target_;  // the file itself, past any symbolic links
  std::string temporary_;
  int fd_ = -1;
};

// `path` with its symbolic links followed to the file they end at, which may
// not exist; a relative link is read from the directory that holds it.
std::string FollowLinks(const std::string& path);

}  // namespace s2big5
