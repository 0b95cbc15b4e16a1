// The exclusive lock of a folder of models. Every program of the suite holds it while it puts
// the files of one result in place (a model, its export and its view list; a conversion; a lock
// file taken or given back), and while it reads such a set, so that no reader or writer ever
// meets files from two saves. It is never held while a question waits for the user.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class FolderLock {
 public:
  // Locks the folder that file_name lies in (the working directory for a plain name), waiting
  // for another program that holds it. Taken again in the same process it only counts up.
  explicit FolderLock(std::string_view file_name);
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  // False when the folder could not be opened or locked (it is then not there to write in
  // either, and the write that follows reports that).
  bool held() const { return key_ != nullptr; }

 private:
  const void* key_ = nullptr;
};

// The folder part of a file name: "" for a plain name, "models/" for "models/box.gis".
std::string FolderOf(std::string_view file_name);

}  // namespace platform
