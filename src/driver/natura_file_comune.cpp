/*
 * Gives natura_file's words for a std::filesystem::file_type, so a kind can be named without
 * calling stat, on either system.
 */
#include "driver/natura_file.h"

const char* natura_tipo(std::filesystem::file_type tipo) {
  switch (tipo) {
    case std::filesystem::file_type::regular:
      return "a regular file";
    case std::filesystem::file_type::directory:
      return "a directory";
    case std::filesystem::file_type::fifo:
      return "a FIFO";
    case std::filesystem::file_type::character:
      return "a character device";
    case std::filesystem::file_type::block:
      return "a block device";
    case std::filesystem::file_type::socket:
      return "a socket";
    case std::filesystem::file_type::symlink:
      return "a symbolic link";
    // not_found, none, unknown and any other kind all end here.
    default:
      return "an object of an unknown kind";
  }
}
