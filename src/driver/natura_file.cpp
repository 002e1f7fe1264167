/*
 * Turns a stat mode into the words messages use for anything that is not a regular file.
 */
#include "driver/natura_file.h"

#include <sys/stat.h>

const char* natura_file(mode_t modo) {
  if (S_ISDIR(modo)) return "a directory";
  if (S_ISFIFO(modo)) return "a FIFO";
  if (S_ISCHR(modo)) return "a character device";
  if (S_ISBLK(modo)) return "a block device";
  if (S_ISSOCK(modo)) return "a socket";
  if (S_ISLNK(modo)) return "a symbolic link";
  return "an object of an unknown kind";
}
